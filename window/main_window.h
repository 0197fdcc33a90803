#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

#include "game_form.h"
#include "game_session.h"

class QLabel;
class QLineEdit;

namespace meldina {

class BallField;

// The game's one window, frm: the form's controls as Qt widgets, the field that draws
// the scene, and the 20 ms timer. It has a game session, which turns the window's
// events into calls of the rules, and carries out what the session asks of a window.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Shows a modal box and returns once the player has closed it. Prompts are
    // plain text whose lines are separated by carriage returns.
    using MessagePresenter = std::function<void(const QString& prompt, const QString& title)>;

    // The dice are the time-seeded ones unless a test brings its own.
    explicit MainWindow(std::unique_ptr<RandomSource> random = std::make_unique<TimeSeededRandom>(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    void setMessagePresenter(MessagePresenter presenter) { presentMessage_ = std::move(presenter); }
    const GameState& state() const { return session_.state(); }
    const BallScene& scene() const { return session_.scene(); }
    BallScene& scene() { return session_.scene(); }
    const BallField& field() const { return *fraBalls_; }
    bool roundRunning() const { return session_.roundRunning(); }

    // The timer's handler: runs every tick due elapsedMs after the round started.
    void runDueTicks(qint64 elapsedMs) { session_.runDueTicks(elapsedMs); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // GameWindow on the window's widgets.
    class Widgets final : public GameWindow {
    public:
        explicit Widgets(MainWindow& frm) : frm_(frm) { }

        std::string ballsText() const override;
        void setBallsText(std::string_view text) override;
        void selectBallsText(int characters) override;
        void setBallsEnabled(bool enabled) override;
        void focusBalls() override;
        void setVisible(Control control, bool visible) override;
        void setCaption(Control label, std::string_view text) override;
        void startTicks() override;
        void stopTicks() override;
        void showMessage(std::string_view prompt, std::string_view title) override;
        void sceneChanged() override;

    private:
        MainWindow& frm_;
    };

    void createControls();
    QWidget* createControl(const form::ControlEntry& entry);
    QLabel* addLabel(const form::ControlEntry& entry);
    void applyColourScheme();

    Widgets widgets_{*this};
    GameSession session_;

    QLineEdit* txt_Balls_ = nullptr;
    BallField* fraBalls_ = nullptr;
    std::map<Control, QWidget*> controls_;
    std::map<Control, QLabel*> numberLabels_;

    QTimer tmr_;
    QElapsedTimer roundClock_;
    MessagePresenter presentMessage_;
    QColor beyondField_;  // shades what lies past the field's walls in a larger window
};

}  // namespace meldina
