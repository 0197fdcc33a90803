#include <QApplication>
#include <QFontInfo>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>

#include "help_text.h"
#include "twips.h"
#include "window_harness.h"

namespace meldina::testing {

namespace {

// What a widget was asked to paint, from the moment it is watched.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;
    // All of `part` was painted (QRegion::contains asks only whether they overlap).
    bool covers(const QRegion& part) const { return (part - region).isEmpty(); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Ball i's square in the field, in logical pixels.
QRect squareOf(const BallScene& scene, BallNumber i)
{
    const BallShape& shape = scene.shape(i);
    return twipsRectF(shape.left, shape.top, shape.width, shape.height).toAlignedRect();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsIdleWithASuggestedCountSelectedAndFocused();
    void placesEveryControlAsLaidOut_data();
    void placesEveryControlAsLaidOut();
    void isAFixedWindowWithOnlyACloseButton();
    void letsItsSizeGoOnlyWhileMaximised();
    void refusesACountOutsideFiveToSixty_data();
    void refusesACountOutsideFiveToSixty();
    void startsARoundOnSetOrEnter_data();
    void startsARoundOnSetOrEnter();
    void steersWithArrowsAfterTheFieldOrALabelIsClicked();
    void losesWhenTimeRunsOut();
    void winsWhenTheLastBallIsCaught();
    void tabsThroughTheThreeControls();
    void showsTheHelpAndChangesNothingElse();
    void drawsTheLeadBallSilverWithABlackOutline();
    void repaintsOnlyTheSquaresOfBallsThatMoved();
};

void MainWindowTest::startsIdleWithASuggestedCountSelectedAndFocused()
{
    WindowHarness h;
    QVERIFY(h.shown());
    const QString text = h.txt_Balls()->text();
    bool isNumber = false;
    const int count = text.toInt(&isNumber);
    QVERIFY(isNumber);
    QVERIFY(count >= 5 && count <= 60);
    QCOMPARE(h.txt_Balls()->selectedText(), text);
    QVERIFY(h.txt_Balls()->hasFocus());
    QVERIFY(h.txt_Balls()->isEnabled());
    QVERIFY(!h.frm->roundRunning());
    QCOMPARE(h.frm->scene().colouredBalls(), 0);
}

void MainWindowTest::placesEveryControlAsLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    // Twips at 15 to the pixel, rounded.
    QTest::newRow("lblBalls") << "lblBalls" << QRect(12, 4, 129, 22) << "Шариков, всего:" << true;
    QTest::newRow("txt_Balls") << "txt_Balls" << QRect(148, 4, 32, 28) << QString() << true;
    QTest::newRow("cmdSet") << "cmdSet" << QRect(192, 8, 89, 25) << "Задать" << true;
    QTest::newRow("cmdReference") << "cmdReference" << QRect(296, 8, 89, 25) << "Справка" << true;
    // From here to lbl_TimeRemain the labels belong to a running round and are hidden at the
    // start. The first two share the top row with the controls that a round hides or covers.
    QTest::newRow("lblBallRemain") << "lblBallRemain" << QRect(192, 4, 160, 22) << "Осталось шариков:" << false;
    QTest::newRow("lbl_BallRemain") << "lbl_BallRemain" << QRect(358, 4, 32, 22) << "" << false;
    QTest::newRow("lblTimePassed") << "lblTimePassed" << QRect(16, 32, 133, 22) << "Прошло секунд:" << false;
    QTest::newRow("lbl_TimePassed") << "lbl_TimePassed" << QRect(156, 32, 32, 22) << "0" << false;
    QTest::newRow("lblTimeRemain") << "lblTimeRemain" << QRect(200, 32, 148, 22) << "Осталось секунд:" << false;
    QTest::newRow("lbl_TimeRemain") << "lbl_TimeRemain" << QRect(352, 32, 32, 22) << "" << false;
    QTest::newRow("fraBalls") << "fraBalls" << QRect(0, 60, 397, 297) << QString() << true;
}

void MainWindowTest::placesEveryControlAsLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    WindowHarness h;
    QVERIFY(h.shown());
    // The temporary byte array lives until the end of this statement, long enough for the lookup
    // to use its characters.
    const QWidget* widget = h.control(name.toLatin1().constData());
    QVERIFY(widget != nullptr);
    const QRect shown = widget->geometry();
    // The underscore in a name tells the number labels from the captions. Captions alone may
    // differ from the laid-out width.
    if (qobject_cast<const QLabel*>(widget) != nullptr && !name.contains(QLatin1Char('_'))) {
        // A caption may grow to the right to fit its font, never into the next control:
        // the narrowest gap, before lbl_TimeRemain, is 4 pixels.
        QCOMPARE(shown.topLeft(), place.topLeft());
        QCOMPARE(shown.height(), place.height());
        // For lblTimeRemain the limit is 148 + 4 = 152 pixels: starting at 200 it then ends just
        // where lbl_TimeRemain begins, at 352.
        QVERIFY2(shown.width() >= place.width() && shown.width() <= place.width() + 4,
                 qPrintable(QStringLiteral("width %1").arg(shown.width())));
    } else {
        QCOMPARE(shown, place);
    }
    QCOMPARE(widget->isVisible(), visible);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        // Number labels are drawn with a box around them and captions without one.
        QCOMPARE(label->frameShape() == QFrame::Box, name.contains(QLatin1Char('_')));
        // The ink must fit; the last glyph's blank side bearing may run over.
        const int needed = label->fontMetrics().tightBoundingRect(caption).right() + 1;
        // The right edge counts from 0, hence the added 1. An empty caption has a null rectangle
        // whose right edge is -1, so it needs 0 pixels. The contents rectangle leaves out the
        // box's frame.
        QVERIFY2(needed <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("the caption needs %1 pixels in %3 of %2")
                                .arg(needed)
                                .arg(label->contentsRect().width())
                                .arg(QFontInfo(label->font()).family())));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->accessibleName(), caption);
    }
    // QFontInfo describes the font really in use, so a substitute that is not bold or not 12
    // points is noticed, where the requested font would hide it.
    const QFontInfo font(widget->font());
    QVERIFY(font.bold());
    QCOMPARE(font.pointSize(), 12);
}

void MainWindowTest::isAFixedWindowWithOnlyACloseButton()
{
    WindowHarness h;
    QVERIFY(h.shown());
    QCOMPARE(h.frm->objectName(), QStringLiteral("frm"));
    QCOMPARE(h.frm->windowTitle(), QStringLiteral("Мельдина"));
    QCOMPARE(h.frm->size(), QSize(398, 356));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(h.frm->minimumSize(), h.frm->maximumSize());
    const Qt::WindowFlags flags = h.frm->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!h.frm->windowIcon().isNull());
    // The window's ground takes the palette's highlighted-text colour, not its usual window
    // colour.
    QCOMPARE(h.frm->palette().color(QPalette::Window), h.frm->palette().color(QPalette::HighlightedText));
    QCOMPARE(h.txt_Balls()->accessibleName(), QStringLiteral("Шариков, всего:"));
}

// Qt's title bar on Wayland maximises the fixed window anyway, and weston ended the
// game when the window kept its fixed size against the maximised state.
void MainWindowTest::letsItsSizeGoOnlyWhileMaximised()
{
    WindowHarness h;
    QVERIFY(h.shown());
    QWindow* window = h.frm->windowHandle();
    // A widget has a window handle only once its native window has been created, which is why the
    // window is shown first.
    QVERIFY(window != nullptr);
    window->setWindowStates(Qt::WindowMaximized);
    // Checked without waiting: the limit has to be lifted as soon as the state changes, before the
    // platform sends the new size. The minimum stays, so the window can grow but never shrink
    // below the game.
    QCOMPARE(h.frm->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QCOMPARE(h.frm->minimumSize(), QSize(398, 356));
    // The platform gives a maximised window the screen (less its frame), which is larger.
    QTRY_VERIFY(h.frm->width() > 398 || h.frm->height() > 356);
    QVERIFY(h.frm->width() >= 398 && h.frm->height() >= 356);
    // The field keeps its place and size; the extra room lies beyond its walls.
    QCOMPARE(h.control("fraBalls")->geometry(), QRect(0, 60, 397, 297));

    // The fixed size comes back once the platform reports the window restored.
    window->setWindowStates(Qt::WindowNoState);
    QTRY_COMPARE(h.frm->maximumSize(), QSize(398, 356));
    QCOMPARE(h.frm->minimumSize(), QSize(398, 356));
    QTRY_COMPARE(h.frm->size(), QSize(398, 356));
}

void MainWindowTest::refusesACountOutsideFiveToSixty_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("four") << "4";
    QTest::newRow("sixty-one") << "61";
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
}

void MainWindowTest::refusesACountOutsideFiveToSixty()
{
    QFETCH(QString, text);
    WindowHarness h;
    QVERIFY(h.shown());
    h.setCount(text);
    QCOMPARE(h.messages.size(), 1U);
    QCOMPARE(h.messages[0].prompt, QStringLiteral("Число должно быть от 5 до 60"));
    QCOMPARE(h.messages[0].title, QStringLiteral("Внимание!"));
    QVERIFY(!h.frm->roundRunning());
    QVERIFY(h.control("cmdSet")->isVisible());
    QVERIFY(h.txt_Balls()->isEnabled());
    QCOMPARE(h.txt_Balls()->selectedText(), text.left(3));
    QCOMPARE(h.frm->scene().colouredBalls(), 0);
}

void MainWindowTest::startsARoundOnSetOrEnter_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("Set clicked") << false;
    QTest::newRow("Enter pressed") << true;
}

void MainWindowTest::startsARoundOnSetOrEnter()
{
    QFETCH(bool, byEnter);
    WindowHarness h;
    QVERIFY(h.shown());
    if (byEnter) {
        h.txt_Balls()->selectAll();
        QTest::keyClicks(h.txt_Balls(), QStringLiteral("5"));
        QTest::keyClick(h.txt_Balls(), Qt::Key_Return);
    } else {
        h.setCount(QStringLiteral("5"));
    }
    QVERIFY(h.messages.empty());
    QVERIFY(h.frm->roundRunning());
    QVERIFY(!h.control("cmdSet")->isVisible());
    QVERIFY(!h.control("cmdReference")->isVisible());
    for (const char* name :
         {"lblBallRemain", "lbl_BallRemain", "lblTimePassed", "lbl_TimePassed", "lblTimeRemain", "lbl_TimeRemain"}) {
        QVERIFY2(h.control(name)->isVisible(), name);
    }
    QVERIFY(!h.txt_Balls()->isEnabled());
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(h.frm->scene().colouredBalls(), 5);
    QCOMPARE(h.label("lbl_TimeRemain")->text(), QStringLiteral("6"));
}

void MainWindowTest::steersWithArrowsAfterTheFieldOrALabelIsClicked()
{
    WindowHarness h;
    QVERIFY(h.shown());
    h.scriptBalls(5);
    h.setCount(QStringLiteral("5"));
    QTest::mouseClick(h.control("fraBalls"), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseClick(h.control("lbl_TimeRemain"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), nullptr);

    h.press(Qt::Key_Right);
    h.runTicks(2);
    QCOMPARE(h.frm->scene().left(0), 100.0F);
    h.press(Qt::Key_Plus, Qt::KeypadModifier);
    h.press(Qt::Key_Plus);  // the main keyboard's plus does nothing
    h.runTicks(1);
    QCOMPARE(h.frm->scene().left(0), 155.0F);
    h.press(Qt::Key_Escape);
    h.runTicks(1);
    QCOMPARE(h.frm->scene().left(0), 155.0F);
    QCOMPARE(h.frm->scene().top(0), 0.0F);
}

void MainWindowTest::losesWhenTimeRunsOut()
{
    WindowHarness h;
    QVERIFY(h.shown());
    h.scriptBalls(5, 1);
    h.setCount(QStringLiteral("5"));
    h.parkLeadBallAwayFromLeftWall();
    bool roundShownDuringBox = false;
    h.onMessage = [&] {
        roundShownDuringBox =
            !h.frm->roundRunning() && h.control("lbl_TimeRemain")->isVisible() && h.frm->scene().colouredBalls() == 4;
    };
    h.random->script = {0.0F};  // the next suggestion: 5

    h.runUntilRoundEnds();

    QCOMPARE(h.frm->state().TickCount, 350);
    QCOMPARE(h.messages.size(), 1U);
    QCOMPARE(h.messages[0].prompt, QStringLiteral("Закончилось время!"));
    QCOMPARE(h.messages[0].title, QStringLiteral("Вы проиграли!"));
    QVERIFY(roundShownDuringBox);
    QCOMPARE(h.label("lbl_TimePassed")->text(), QStringLiteral("6"));
    QCOMPARE(h.label("lbl_BallRemain")->text(), QStringLiteral("4"));
    QVERIFY(!h.control("lbl_TimeRemain")->isVisible());
    QVERIFY(h.control("cmdSet")->isVisible());
    QVERIFY(!h.control("cmdReference")->isVisible());
    QCOMPARE(h.frm->scene().colouredBalls(), 0);
    QCOMPARE(h.txt_Balls()->text(), QStringLiteral("5"));
    QCOMPARE(h.txt_Balls()->selectedText(), QStringLiteral("5"));
    QVERIFY(h.txt_Balls()->hasFocus());
}

void MainWindowTest::winsWhenTheLastBallIsCaught()
{
    WindowHarness h;
    QVERIFY(h.shown());
    h.scriptBalls(6, 6);
    h.random->script.push_back(0.999F);  // the next suggestion: 60
    h.setCount(QStringLiteral("6"));

    QCOMPARE(h.runUntilRoundEnds(), 1);

    QCOMPARE(h.messages.size(), 1U);
    QCOMPARE(h.messages[0].prompt, QStringLiteral("Прошло времени - 0 с"));
    QCOMPARE(h.messages[0].title, QStringLiteral("Вы выиграли!"));
    QCOMPARE(h.frm->scene().colouredBalls(), 0);
    QVERIFY(h.control("cmdSet")->isVisible());
    QVERIFY(!h.control("cmdReference")->isVisible());
    QVERIFY(h.txt_Balls()->isEnabled());
    QVERIFY(h.txt_Balls()->hasFocus());
    QCOMPARE(h.txt_Balls()->selectedText(), QStringLiteral("60"));

    // And the next round starts from the fresh suggestion.
    h.scriptBalls(60);
    QTest::keyClick(h.txt_Balls(), Qt::Key_Return);
    QVERIFY(h.frm->roundRunning());
    QCOMPARE(h.frm->scene().colouredBalls(), 60);
}

void MainWindowTest::tabsThroughTheThreeControls()
{
    WindowHarness h;
    QVERIFY(h.shown());
    QVERIFY(h.txt_Balls()->hasFocus());
    // Sent to the native window and not to a widget, so the key takes the usual path to whichever
    // control has the focus.
    QTest::keyClick(h.frm->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.control("cmdSet"));
    QTest::keyClick(h.frm->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), h.control("cmdReference"));
    QTest::keyClick(h.frm->windowHandle(), Qt::Key_Tab);
    // The third Tab wraps round to the count field.
    QCOMPARE(QApplication::focusWidget(), h.txt_Balls());
}

void MainWindowTest::showsTheHelpAndChangesNothingElse()
{
    WindowHarness h;
    QVERIFY(h.shown());
    // Remembered because the suggestion differs from run to run.
    const QString count = h.txt_Balls()->text();
    QTest::mouseClick(h.control<QPushButton>("cmdReference"), Qt::LeftButton);
    QCOMPARE(h.messages.size(), 1U);
    QCOMPARE(h.messages[0].title, QStringLiteral("Справка"));
    // The help text separates its lines with a carriage return alone; the check for line feeds
    // below guards the same rule.
    const QStringList lines = h.messages[0].prompt.split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 10);
    QCOMPARE(lines[0], QStringLiteral("Программа для досуга - \"Мельдина\""));
    QVERIFY(lines[1].isEmpty());
    QCOMPARE(lines[2], QStringLiteral("Перед началом игры укажите число шариков (5 .. 60)."));
    QCOMPARE(lines[5], QStringLiteral("а для его остановки - клавишу \"Esc\"."));
    QCOMPARE(lines[7], QStringLiteral("\"+\", а для уменьшения скорости - \"-\""));
    QVERIFY(lines[8].isEmpty());
    QVERIFY(lines[9].startsWith(QStringLiteral("Автор: ")));
    // The label at the start of this line is 7 characters long with its blank, so something must
    // follow it.
    QVERIFY(lines[9].size() > 7);
    QVERIFY(!h.messages[0].prompt.contains(QLatin1Char('\n')));
    QCOMPARE(h.txt_Balls()->text(), count);
    QVERIFY(h.control("cmdReference")->isVisible());
    QVERIFY(!h.frm->roundRunning());
}

void MainWindowTest::drawsTheLeadBallSilverWithABlackOutline()
{
    WindowHarness h;
    QVERIFY(h.shown());
    const QImage field = h.control("fraBalls")->grab().toImage();
    const qreal ratio = field.devicePixelRatio();
    QCOMPARE(field.width(), qRound(397 * ratio));
    // Turns logical coordinates into pixels of the grabbed image: at a ratio of 2 the point (15,
    // 15) is read at (30, 30).
    const auto at = [&](double x, double y) { return field.pixelColor(qRound(x * ratio), qRound(y * ratio)); };
    // The three points lie inside the lead ball, on the left of its outline and on the empty
    // field.
    QCOMPARE(at(15, 15), QColor(192, 192, 192));
    QCOMPARE(at(1, 15), QColor(Qt::black));
    QCOMPARE(at(60, 60), h.frm->palette().color(QPalette::Window));
}

// A tick repaints where the balls were and are, and nothing else of the field: a
// whole field a tick is what the desktop can least afford while sixty balls move.
void MainWindowTest::repaintsOnlyTheSquaresOfBallsThatMoved()
{
    WindowHarness h;
    QVERIFY(h.shown());
    h.scriptBalls(5);
    h.setCount(QStringLiteral("5"));
    QWidget& field = *h.control("fraBalls");
    PaintedRegion painted(field);
    const BallScene& scene = h.frm->scene();
    // The round's balls drawn first, as they came.
    QTRY_VERIFY_WITH_TIMEOUT(painted.covers(squareOf(scene, 1)), 30000);
    painted.region = {};

    const QRect leadBefore = squareOf(scene, kLeadBall);
    h.press(Qt::Key_Right);
    h.runTicks(1);
    // Where the lead ball was is painted over too, or it would leave a trail.
    const QRegion lead = QRegion(leadBefore) + squareOf(scene, kLeadBall);
    QTRY_VERIFY_WITH_TIMEOUT(painted.covers(lead), 30000);

    QRegion moved;
    for (BallNumber i = 0; i <= 5; ++i) {
        // The rim of antialiasing beside each square, before and after the move.
        moved += squareOf(scene, i).adjusted(-8, -8, 8, 8);
    }
    QCOMPARE(painted.region - moved, QRegion());
    QVERIFY(!painted.region.contains(QPoint(field.width() - 2, field.height() - 2)));
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::MainWindowTest)
#include "main_window_test.moc"
