#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "message_box.h"

namespace meldina::testing {

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void showsOneLinePerLineAndBlocksTheWindowUntilClosed();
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
    showModalMessage(&window, QStringLiteral("one\r\rthree"), QStringLiteral("Справка"));

    QVERIFY(checkedWhileOpen);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::MessageBoxTest)
#include "message_box_test.moc"
