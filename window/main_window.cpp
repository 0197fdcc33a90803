#include "main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app_icon.h"
#include "ball_field.h"
#include "caption_colour.h"
#include "fixed_size.h"
#include "key_codes.h"
#include "message_box.h"
#include "qt_colour.h"
#include "twips.h"
#include "window_layout.h"

namespace meldina {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont captionFont()
{
    QFont font;
    QStringList families;
    for (const std::string_view family : form::kFontFamilies) {
        families.append(fromUtf8(family));
    }
    // Qt takes the first family installed; with none of them, the system's sans serif.
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(form::kFontPoints);
    font.setBold(form::kFontBold);
    return font;
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<RandomSource> random, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      session_(widgets_, std::move(random)),
      presentMessage_([this](const QString& prompt, const QString& title) { showModalMessage(this, prompt, title); })
{
    setObjectName(QStringLiteral("frm"));
    setWindowTitle(fromUtf8(form::kTitle));
    setWindowIcon(appIcon());
    new FixedSizeUnlessMaximised(*this, layout::clientSize());
    setAutoFillBackground(true);
    setFont(captionFont());
    createControls();
    applyColourScheme();

    tmr_.setObjectName(QStringLiteral("tmr"));
    tmr_.setTimerType(Qt::PreciseTimer);
    tmr_.setInterval(kTimerIntervalMs);
    connect(&tmr_, &QTimer::timeout, this, [this] { runDueTicks(roundClock_.elapsed()); });
    session_.load();
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::addLabel(const form::ControlEntry& entry)
{
    const QString caption = fromUtf8(entry.caption);
    auto* label = new QLabel(caption, this);
    QRect place = twipsRect(entry.place);
    // A fixed caption is laid out for a font of known width; where the font found is
    // a little wider (Windows draws the same face a pixel wider than Linux does), the
    // label grows to the right, into the gap before the next control, rather than cut
    // the caption's last letter.
    if (entry.kind == form::Kind::caption) {
        place.setWidth(std::max(place.width(), label->fontMetrics().horizontalAdvance(caption)));
    } else {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        numberLabels_[*entry.control] = label;
    }
    label->setGeometry(place);
    return label;
}

QWidget* MainWindow::createControl(const form::ControlEntry& entry)
{
    switch (entry.kind) {
    case form::Kind::caption:
    case form::Kind::numberLabel: return addLabel(entry);
    case form::Kind::countField:
        txt_Balls_ = new QLineEdit(this);
        txt_Balls_->setAlignment(Qt::AlignCenter);
        // The count field has no caption of its own: a screen reader names it by its
        // label's.
        txt_Balls_->setAccessibleName(fromUtf8(form::control("lblBalls").caption));
        connect(txt_Balls_, &QLineEdit::returnPressed, this, [this, &entry] { session_.handle(entry.event); });
        return txt_Balls_;
    case form::Kind::button: {
        auto* button = new QPushButton(fromUtf8(entry.caption), this);
        button->setAccessibleName(button->text());
        connect(button, &QPushButton::clicked, this, [this, &entry] { session_.handle(entry.event); });
        return button;
    }
    case form::Kind::field: fraBalls_ = new BallField(this, session_.scene()); return fraBalls_;
    }
    return nullptr;
}

void MainWindow::createControls()
{
    // Created in the table's order, which is the tab chain's.
    for (const form::ControlEntry& entry : form::kControls) {
        QWidget* widget = createControl(entry);
        widget->setObjectName(fromUtf8(entry.name));
        if (entry.kind != form::Kind::caption) {
            widget->setGeometry(twipsRect(entry.place));
        }
        widget->setVisible(form::shownAtStart(entry));
        if (entry.control) {
            controls_[*entry.control] = widget;
        }
    }
}

void MainWindow::applyColourScheme()
{
    // The window is drawn on the scheme's highlighted-text colour. In dark and
    // high-contrast schemes that colour can be as light as the window text, so the
    // window text, which the labels take for their captions and boxes, becomes a
    // colour that reads on it. The text field and the buttons draw with their own
    // roles and keep the scheme's colours.
    const QPalette scheme = QApplication::palette(this);
    const FormColours colours =
        formColours(toRgb(scheme.color(QPalette::HighlightedText)), toRgb(scheme.color(QPalette::WindowText)));
    QPalette window = palette();
    window.setColor(QPalette::Window, toQColor(colours.background));
    window.setColor(QPalette::WindowText, toQColor(colours.ink));
    setPalette(window);
    beyondField_ = toQColor(colours.beyondField);
}

void MainWindow::paintEvent(QPaintEvent* /*event*/)
{
    // Maximised or full screen, the window is larger than the game, and the field's
    // background would run on past its walls: what lies beyond them is shaded, so that
    // the walls the balls bounce off stay plain to see.
    const QSize game = layout::clientSize();
    if (width() <= game.width() && height() <= game.height()) {
        return;
    }
    QRegion beyond(rect());
    beyond -= QRect(0, 0, game.width(), fraBalls_->y());
    beyond -= fraBalls_->geometry();
    QPainter painter(this);
    painter.setClipRegion(beyond);
    painter.fillRect(rect(), beyondField_);
}

bool MainWindow::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // The desktop's colour scheme changed while the game runs.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyColourScheme();
    }
    return handled;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Qt 6.4's Wayland platform is not safe to take down: it has waited for ever ending
    // its connection to the compositor (its event thread and the display wait on each
    // other), and crashed taking down the window closed mid-round, while it drew at the
    // tick's rate. The game has nothing to save: on Wayland the program ends here, before
    // the window is hidden and anything of it taken down.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    QWidget::closeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a running round steers; the idle window's keys belong to its controls.
    if (!session_.keyDown(virtualKeyCode(*event))) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

std::string MainWindow::Widgets::ballsText() const
{
    return frm_.txt_Balls_->text().toStdString();
}

void MainWindow::Widgets::setBallsText(std::string_view text)
{
    frm_.txt_Balls_->setText(fromUtf8(text));
}

void MainWindow::Widgets::selectBallsText(int characters)
{
    QLineEdit& field = *frm_.txt_Balls_;
    field.setSelection(0, std::min(characters, static_cast<int>(field.text().size())));
}

void MainWindow::Widgets::setBallsEnabled(bool enabled)
{
    frm_.txt_Balls_->setEnabled(enabled);
    if (!enabled) {
        // With the buttons hidden nothing else can take the focus: key presses now
        // come to the window itself, which steers the lead ball with them.
        frm_.txt_Balls_->clearFocus();
    }
}

void MainWindow::Widgets::focusBalls()
{
    frm_.txt_Balls_->setFocus();
}

void MainWindow::Widgets::setVisible(Control control, bool visible)
{
    frm_.controls_.at(control)->setVisible(visible);
}

void MainWindow::Widgets::setCaption(Control label, std::string_view text)
{
    // The balls-left caption is set on every tick; repaint it only when it changes.
    QLabel* shown = frm_.numberLabels_.at(label);
    if (const QString caption = fromUtf8(text); shown->text() != caption) {
        shown->setText(caption);
    }
}

void MainWindow::Widgets::startTicks()
{
    frm_.roundClock_.start();
    frm_.tmr_.start();
}

void MainWindow::Widgets::stopTicks()
{
    frm_.tmr_.stop();
}

void MainWindow::Widgets::showMessage(std::string_view prompt, std::string_view title)
{
    frm_.presentMessage_(fromUtf8(prompt), fromUtf8(title));
}

void MainWindow::Widgets::sceneChanged()
{
    frm_.fraBalls_->showChanges(frm_.session_.scene().takeChanges());
}

}  // namespace meldina
