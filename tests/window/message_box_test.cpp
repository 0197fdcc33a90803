#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "message_box.h"

namespace meldina::testing {

namespace {

// Answers the box that the window waits for if the test has not within five seconds,
// so that a box that stays open fails the test instead of hanging it.
class Watchdog {
public:
    explicit Watchdog(QWidget& window)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [&window] {
            if (auto* box = window.findChild<QMessageBox*>()) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer_.start(5000);
    }
    bool barked() const { return !timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsOneLinePerLineAndBlocksTheWindowUntilClosed();
    void closesAsOkWhenItsTitleBarMinimisesOrMaximisesIt_data();
    void closesAsOkWhenItsTitleBarMinimisesOrMaximisesIt();
    void takesTheFocusBackWhenTheWindowIsActivated();
    void answersKeysTypedAtTheWindowWhileItWaits();
};

void MessageBoxTest::showsOneLinePerLineAndBlocksTheWindowUntilClosed()
{
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Задать"), &window);
    auto* field = new QLineEdit(QStringLiteral("30"), &window);
    field->move(0, 40);
    int clicks = 0;
    connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    bool checkedWhileOpen = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Справка"));
        QCOMPARE(box->text(), QStringLiteral("one\n\nthree"));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->buttons().size(), 1);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("7"));
        QCOMPARE(clicks, 0);
        QCOMPARE(field->text(), QStringLiteral("30"));
        checkedWhileOpen = true;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    const Watchdog watchdog(window);
    showModalMessage(&window, QStringLiteral("one\r\rthree"), QStringLiteral("Справка"));

    QVERIFY(checkedWhileOpen);
    QVERIFY2(!watchdog.barked(), "OK did not close the box");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void MessageBoxTest::closesAsOkWhenItsTitleBarMinimisesOrMaximisesIt_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("minimised") << Qt::WindowMinimized;
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

// A minimised box that could not be brought back left the game taking no input at all.
void MessageBoxTest::closesAsOkWhenItsTitleBarMinimisesOrMaximisesIt()
{
    QFETCH(Qt::WindowState, state);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool changed = false;
    // A title bar drawn by Qt changes the state of the box's QWindow, as this does.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr && box->windowHandle() != nullptr);
        box->windowHandle()->setWindowStates(state);
        changed = true;
    });
    const Watchdog watchdog(window);
    showModalMessage(&window, QStringLiteral("Закончилось время!"), QStringLiteral("Вы проиграли!"));
    QVERIFY(changed);
    QVERIFY2(!watchdog.barked(), "the box stayed open after its state changed");
}

// A compositor that raises the clicked game over its box must not leave the box hidden.
void MessageBoxTest::takesTheFocusBackWhenTheWindowIsActivated()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    bool refocused = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = window.findChild<QMessageBox*>();
        QVERIFY(box != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(box));
        window.activateWindow();
        refocused = QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 5000);
        box->button(QMessageBox::Ok)->click();
    });
    showModalMessage(&window, QStringLiteral("Число должно быть от 5 до 60"), QStringLiteral("Внимание!"));
    QVERIFY2(refocused, "the box did not take the focus back from the window");
}

// A compositor that keeps the keyboard with the clicked window (mutter) must not leave
// a box that no key can reach: the keys typed at the window are the box's.
void MessageBoxTest::answersKeysTypedAtTheWindowWhileItWaits()
{
    QWidget window;
    auto* field = new QLineEdit(QStringLiteral("30"), &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    bool typed = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(field, QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
        typed = true;
    });
    const Watchdog watchdog(window);
    showModalMessage(&window, QStringLiteral("Число должно быть от 5 до 60"), QStringLiteral("Внимание!"));
    QVERIFY(typed);
    QVERIFY2(!watchdog.barked(), "Enter typed at the window did not answer the box");
    QCOMPARE(field->text(), QStringLiteral("30"));
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::MessageBoxTest)
#include "message_box_test.moc"
