#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "window_harness.h"

namespace meldina::testing {

// Whatever lands in the count field ends in the warning or in a valid round, and the
// window comes back idle and whole either way.
class HostileCountTest : public QObject {
    Q_OBJECT

private slots:
    void endsInTheWarningOrAValidRound_data();
    void endsInTheWarningOrAValidRound();
    void survivesAHundredThousandPastedCharacters();

private:
    static void expectOutcome(WindowHarness& h, int roundOf);
};

void HostileCountTest::endsInTheWarningOrAValidRound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("roundOf");  // 0: the warning
    // The values are streamed in the order of the columns, and their types must match the column
    // types exactly or Qt Test aborts.
    const auto row = [](const char* name, const QString& text, int roundOf) { QTest::newRow(name) << text << roundOf; };
    row("empty", QString(), 0);
    row("blank", QStringLiteral(" "), 0);
    row("tab", QStringLiteral("\t"), 0);
    row("letters", QStringLiteral("abc"), 0);
    row("negative", QStringLiteral("-5"), 0);
    row("minus zero", QStringLiteral("-0"), 0);
    row("plus sign", QStringLiteral("+5"), 0);
    row("fraction", QStringLiteral("5.5"), 0);
    row("decimal comma", QStringLiteral("5,5"), 0);
    row("exponent", QStringLiteral("1e1"), 0);
    row("hex", QStringLiteral("0x10"), 0);
    row("binary", QStringLiteral("0b101"), 0);
    row("letter O for zero", QStringLiteral("6O"), 0);
    row("NaN", QStringLiteral("NaN"), 0);
    row("infinity", QStringLiteral("inf"), 0);
    // Too large for a 64-bit integer; the next row, at 400 digits, is beyond the range of a double
    // as well.
    row("twenty digits", QStringLiteral("99999999999999999999"), 0);
    row("four hundred digits", QString(400, QLatin1Char('9')), 0);
    // Cut down to eight bits 256 would become 0, while 255 in the next row fits a byte and is
    // refused for exceeding 60.
    row("just above a byte", QStringLiteral("256"), 0);
    row("a byte but too many", QStringLiteral("255"), 0);
    row("too few", QStringLiteral("4"), 0);
    row("too many", QStringLiteral("61"), 0);
    row("zero", QStringLiteral("0"), 0);
    row("arabic-indic five", QStringLiteral("\u0665"), 0);
    row("fullwidth fifty", QStringLiteral("\uFF15\uFF10"), 0);
    row("mathematical bold five", QStringLiteral("\U0001D7D3"), 0);
    row("no-break space before", QStringLiteral("\u00A05"), 0);
    row("right-to-left mark after", QStringLiteral("5\u200F"), 0);
    // Shown on screen as 60, though the characters stored are the override mark, 0 and 6.
    row("right-to-left override", QStringLiteral("\u202E06"), 0);
    row("control character", QStringLiteral("\u00015"), 0);
    // Joined from two parts because "\07" in one literal would be read as a single octal escape.
    row("nul character", QString(QChar(0)) + QStringLiteral("7"), 0);
    row("lone surrogate", QString(QChar(0xD800)), 0);
    row("leading zero", QStringLiteral("05"), 5);
    // Leading zeros do not make the number octal: 60 read that way would be 48.
    row("many leading zeros", QStringLiteral("000060"), 60);
    row("blanks around", QStringLiteral("  12 "), 12);
    row("tab before", QStringLiteral("\t30"), 30);
    row("fewest", QStringLiteral("5"), 5);
    row("most", QStringLiteral("60"), 60);
}

void HostileCountTest::expectOutcome(WindowHarness& h, int roundOf)
{
    if (roundOf == 0) {
        QCOMPARE(h.messages.size(), 1U);
        QCOMPARE(h.messages[0].title, QStringLiteral("Внимание!"));
        QVERIFY(!h.frm->roundRunning());
        QCOMPARE(h.frm->scene().colouredBalls(), 0);
        return;
    }
    QVERIFY(h.messages.empty());
    QVERIFY(h.frm->roundRunning());
    QCOMPARE(h.frm->scene().colouredBalls(), roundOf);
    h.runUntilRoundEnds();
    QCOMPARE(h.messages.size(), 1U);
    QCOMPARE(h.frm->scene().colouredBalls(), 0);
}

void HostileCountTest::endsInTheWarningOrAValidRound()
{
    QFETCH(QString, text);
    QFETCH(int, roundOf);
    WindowHarness h;
    QVERIFY(h.shown());
    h.txt_Balls()->setText(text);
    QTest::mouseClick(h.control<QPushButton>("cmdSet"), Qt::LeftButton);
    expectOutcome(h, roundOf);
    // A failed check in expectOutcome returns from that helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(h.txt_Balls()->isEnabled());
    QVERIFY(h.control("cmdSet")->isVisible());
}

void HostileCountTest::survivesAHundredThousandPastedCharacters()
{
    WindowHarness h;
    QVERIFY(h.shown());
    QApplication::clipboard()->setText(QString(100000, QLatin1Char('7')));
    h.txt_Balls()->selectAll();
    h.txt_Balls()->paste();
    // The exact length is left open because a line edit cuts text at its own maximum, 32767
    // characters by default.
    QVERIFY(h.txt_Balls()->text().size() > 1000);
    QTest::keyClick(h.txt_Balls(), Qt::Key_Return);
    expectOutcome(h, 0);
    // After a refusal at most the first three characters are selected, however long the text is.
    QCOMPARE(h.txt_Balls()->selectedText(), QStringLiteral("777"));
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::HostileCountTest)
#include "hostile_count_test.moc"
