#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <map>

#include "caption_colour.h"
#include "game_form.h"
#include "qt_colour.h"
#include "window_harness.h"

namespace meldina::testing {

namespace {

struct Scheme {
    QColor window;
    QColor windowText;
    QColor highlight;
    QColor highlightedText;
};

QPalette paletteOf(const Scheme& scheme)
{
    QPalette palette(scheme.windowText, scheme.window);
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(text, scheme.windowText);
    }
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(ground, scheme.window);
    }
    palette.setColor(QPalette::Highlight, scheme.highlight);
    palette.setColor(QPalette::HighlightedText, scheme.highlightedText);
    return palette;
}

const std::map<QString, Scheme>& schemes()
{
    static const std::map<QString, Scheme> table{
        // A desktop's dark theme: light text, and light text on the highlight too.
        {QStringLiteral("dark"),
         {QColor(53, 53, 53), QColor(240, 240, 240), QColor(42, 130, 218), QColor(240, 240, 240)}},
        {QStringLiteral("high-contrast black"), {Qt::black, Qt::white, QColor(26, 235, 255), Qt::black}},
        {QStringLiteral("high-contrast white"), {Qt::white, Qt::black, QColor(55, 0, 110), Qt::white}},
        // Dark text on a light highlight: the window turns dark, so the captions turn white.
        {QStringLiteral("light with dark highlighted text"), {QColor(239, 239, 239), Qt::black, Qt::yellow, Qt::black}},
        // Grey text that reads on the window but not well enough on white.
        {QStringLiteral("grey text"), {QColor(239, 239, 239), QColor(128, 128, 128), QColor(48, 140, 198), Qt::white}},
    };
    return table;
}

double contrast(const QColor& a, const QColor& b)
{
    return contrastRatio(toRgb(a), toRgb(b));
}

// What a caption looks like on screen: the colour most of its box shows (what is
// behind the text) and the pixel that stands out most from it (the ink).
struct Rendered {
    QColor background;
    QColor ink;
    QColor leftEdge;  // the strongest pixel of the box's left side
};

Rendered render(MainWindow& frm, const QLabel& label)
{
    const QImage image = frm.grab(label.geometry()).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    Rendered rendered{QColor(most->first), QColor(most->first), QColor(most->first)};
    const auto strongest = [&](QColor& kept, int x, int y) {
        const QColor pixel = image.pixelColor(x, y);
        if (contrast(pixel, rendered.background) > contrast(kept, rendered.background)) {
            kept = pixel;
        }
    };
    const int edge = qCeil(image.devicePixelRatio());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            strongest(rendered.ink, x, y);
            if (x < edge && y > edge && y < image.height() - edge) {
                strongest(rendered.leftEdge, x, y);
            }
        }
    }
    return rendered;
}

}  // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void everyCaptionReadsOnTheWindow_data();
    void everyCaptionReadsOnTheWindow();
    void followsASchemeChangedWhileRunning();
    void shadesBeyondTheWallsOfAMaximisedWindow_data();
    void shadesBeyondTheWallsOfAMaximisedWindow();
};

void ColourSchemeTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void ColourSchemeTest::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void ColourSchemeTest::everyCaptionReadsOnTheWindow_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("expectedInk");
    const QPalette standard = QApplication::style()->standardPalette();
    // The standard scheme must look as it always has: black on white.
    QTest::newRow("standard light") << standard << QColor(Qt::black);
    const std::map<QString, QColor> inks{{QStringLiteral("dark"), Qt::black},
                                         {QStringLiteral("high-contrast black"), Qt::white},
                                         {QStringLiteral("high-contrast white"), Qt::black},
                                         {QStringLiteral("light with dark highlighted text"), Qt::white},
                                         {QStringLiteral("grey text"), Qt::black}};
    for (const auto& [name, scheme] : schemes()) {
        QTest::newRow(qPrintable(name)) << paletteOf(scheme) << inks.at(name);
    }
}

void ColourSchemeTest::everyCaptionReadsOnTheWindow()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, expectedInk);
    QApplication::setPalette(palette);
    WindowHarness h;
    QVERIFY(h.shown());
    const QColor background = palette.color(QPalette::HighlightedText);

    const auto checkCaptions = [&](bool roundRunning) {
        for (const form::ControlEntry& entry : form::kControls) {
            const bool isLabel = entry.kind == form::Kind::caption || entry.kind == form::Kind::numberLabel;
            if (!isLabel || form::shownAtStart(entry) == roundRunning) {
                continue;
            }
            const QLabel* label = h.label(entry.name.data());
            const Rendered rendered = render(*h.frm, *label);
            QCOMPARE(rendered.background, background);
            QCOMPARE(rendered.ink, expectedInk);
            QVERIFY2(contrast(rendered.ink, rendered.background) >= kMinimumTextContrast, entry.name.data());
            if (label->frameShape() == QFrame::Box) {
                QVERIFY2(contrast(rendered.leftEdge, rendered.background) >= kMinimumTextContrast, entry.name.data());
            }
        }
    };
    checkCaptions(false);
    h.setCount(QStringLiteral("5"));
    QVERIFY(h.frm->roundRunning());
    checkCaptions(true);

    // The field, the text field and the buttons keep the scheme's own colours.
    QCOMPARE(h.control("fraBalls")->grab().toImage().pixelColor(QPoint(200, 200) * h.frm->devicePixelRatio()),
             background);
    const auto active = [](const QWidget* widget, QPalette::ColorRole role) {
        return widget->palette().color(QPalette::Active, role);
    };
    QCOMPARE(active(h.txt_Balls(), QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
    QCOMPARE(active(h.control("cmdSet"), QPalette::ButtonText), palette.color(QPalette::Active, QPalette::ButtonText));
}

void ColourSchemeTest::followsASchemeChangedWhileRunning()
{
    WindowHarness h;
    QVERIFY(h.shown());
    QCOMPARE(render(*h.frm, *h.label("lblBalls")).ink, QColor(Qt::black));

    const QPalette dark = paletteOf(schemes().at(QStringLiteral("light with dark highlighted text")));
    QApplication::setPalette(dark);
    // The window hears of the change through a posted event.
    QTRY_COMPARE(render(*h.frm, *h.label("lblBalls")).background, dark.color(QPalette::HighlightedText));
    QCOMPARE(render(*h.frm, *h.label("lblBalls")).ink, QColor(Qt::white));
}

void ColourSchemeTest::shadesBeyondTheWallsOfAMaximisedWindow_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("standard light") << QApplication::style()->standardPalette();
    for (const auto& [name, scheme] : schemes()) {
        QTest::newRow(qPrintable(name)) << paletteOf(scheme);
    }
}

// Maximised, the window is larger than the game: past the field's right and bottom
// walls it must not look like more field, in any scheme; at its own size it is as before.
void ColourSchemeTest::shadesBeyondTheWallsOfAMaximisedWindow()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    WindowHarness h;
    QVERIFY(h.shown());
    const QColor field = palette.color(QPalette::HighlightedText);
    const auto pixelAt = [&h](QPoint point) {
        return h.frm->grab().toImage().pixelColor(point * h.frm->devicePixelRatio());
    };
    const QRect walls = h.control("fraBalls")->geometry();
    QCOMPARE(pixelAt({walls.right() + 1, 150}), field);  // the window's own edge, at its fixed size

    h.frm->windowHandle()->setWindowStates(Qt::WindowMaximized);
    // As large as a desktop's screen would make it, whatever the test screen's scale.
    h.frm->resize(walls.right() + 100, walls.bottom() + 100);
    QTRY_COMPARE(h.frm->size(), QSize(walls.right() + 100, walls.bottom() + 100));
    const QColor beyondRight = pixelAt({walls.right() + 10, 150});
    const QColor beyondBelow = pixelAt({150, walls.bottom() + 10});
    const QColor aboveTheField = pixelAt({walls.right() + 10, 20});
    QCOMPARE(pixelAt({walls.right() - 10, 150}), field);
    QVERIFY2(contrast(beyondRight, field) >= kMinimumShapeContrast, qPrintable(beyondRight.name()));
    QCOMPARE(beyondBelow, beyondRight);
    QCOMPARE(aboveTheField, beyondRight);
    h.frm->windowHandle()->setWindowStates(Qt::WindowNoState);
}

}  // namespace meldina::testing

QTEST_MAIN(meldina::testing::ColourSchemeTest)
#include "colour_scheme_test.moc"
