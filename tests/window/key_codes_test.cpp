/*
 * Checks which code virtualKeyCode gives for a key press, using events built by hand from the
 * columns of each row. A code of 0 means the key does not steer. The plus and minus of the keypad
 * have to be told from those of the main keyboard, either by the keypad modifier or, where that is
 * absent, by the native key.
 */
#include <QKeyEvent>
#include <QTest>

#include "key_codes.h"

namespace meldina::testing {

class KeyCodesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test by the _data suffix, so the two must be renamed
    // together.
    void mapsKeysToTheCodesTheRulesSteerBy_data();
    void mapsKeysToTheCodesTheRulesSteerBy();
};

void KeyCodesTest::mapsKeysToTheCodesTheRulesSteerBy_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<quint32>("nativeKey");
    QTest::addColumn<int>("code");
    // Typed as the flags type, because a bare Qt::NoModifier is an enumerator and would not match
    // the column's type. The int() casts and the 0U values in the rows serve the same end.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << false << 0U << 27;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << false << 0U << 37;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << false << 0U << 38;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << false << 0U << 39;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << false << 0U << 40;
    QTest::newRow("held Down repeats its press") << int(Qt::Key_Down) << none << true << 0U << 40;
    // With NumLock off the keypad sends the arrow key itself plus the keypad modifier, which must
    // not spoil the match.
    QTest::newRow("keypad Left without NumLock") << int(Qt::Key_Left) << keypad << false << 0U << 37;
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << 0U << 38;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << keypad << false << 0U << 107;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << keypad << false << 0U << 109;
    QTest::newRow("main plus") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << 0U << 0;
    QTest::newRow("main minus") << int(Qt::Key_Minus) << none << false << 0U << 0;
    QTest::newRow("main equals") << int(Qt::Key_Equal) << none << false << 0U << 0;
    QTest::newRow("keypad asterisk") << int(Qt::Key_Asterisk) << keypad << false << 0U << 0;
    QTest::newRow("letter A") << int(Qt::Key_A) << none << false << 0U << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << false << 0U << 0;
    // As Qt 6.4's Wayland platform sends them: the keypad's keysym, no keypad modifier.
    QTest::newRow("keypad plus on Wayland") << int(Qt::Key_Plus) << none << false << 0xffabU << 107;
    QTest::newRow("keypad minus on Wayland") << int(Qt::Key_Minus) << none << false << 0xffadU << 109;
    // A native key is present here, but 0x2b is the ordinary plus sign and not the keypad's, so
    // the result stays 0.
    QTest::newRow("main plus by keysym") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false
                                         << 0x2bU << 0;
    QTest::newRow("main minus by keysym") << int(Qt::Key_Minus) << none << false << 0x2dU << 0;
    // Windows gives its virtual keys (VK_ADD, VK_SUBTRACT) with the keypad modifier.
    QTest::newRow("keypad plus on Windows") << int(Qt::Key_Plus) << keypad << false << 0x6bU << 107;
}

void KeyCodesTest::mapsKeysToTheCodesTheRulesSteerBy()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(quint32, nativeKey);
    QFETCH(int, code);
    // The two plain zeros are the scan code and the native modifiers; the native key sits between
    // them.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, 0, nativeKey, 0, QString(), autoRepeat);
    // The braces refuse a narrowing conversion, and QCOMPARE needs both sides to be of the same
    // type.
    QCOMPARE(int{virtualKeyCode(event)}, code);
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::KeyCodesTest)
#include "key_codes_test.moc"
