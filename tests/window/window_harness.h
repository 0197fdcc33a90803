#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "ball_field.h"
#include "main_window.h"
#include "scripted_random.h"

namespace meldina::testing {

struct ShownMessage {
    QString prompt;
    QString title;
};

// The real window with scripted dice, its message boxes caught instead of shown,
// and its clock driven by hand. Each test begins with QVERIFY(h.shown()): a constructor
// cannot fail a test.
class WindowHarness {
public:
    WindowHarness()
    {
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        frm = std::make_unique<MainWindow>(std::move(scripted));
        frm->setMessagePresenter([this](const QString& prompt, const QString& title) {
            messages.push_back({prompt, title});
            if (onMessage) {
                onMessage();
            }
        });
        frm->show();
    }
    [[nodiscard]] bool shown() const { return QTest::qWaitForWindowActive(frm.get()); }

    template <typename Widget = QWidget> Widget* control(const char* name) const
    {
        auto* widget = frm->findChild<Widget*>(QLatin1String(name));
        if (widget == nullptr) {
            qWarning("no control named %s", name);
        }
        return widget;
    }
    QLineEdit* txt_Balls() const { return control<QLineEdit>("txt_Balls"); }
    QLabel* label(const char* name) const { return control<QLabel>(name); }

    // Types a count over the selection and clicks Set.
    void setCount(const QString& text)
    {
        txt_Balls()->selectAll();
        QTest::keyClick(txt_Balls(), Qt::Key_Delete);
        QTest::keyClicks(txt_Balls(), text);
        QTest::mouseClick(control<QPushButton>("cmdSet"), Qt::LeftButton);
    }

    // Balls that all run up and down the left wall, the first `onLead` of them
    // starting on top of the lead ball, which catches them at the first tick.
    void scriptBalls(int count, int onLead = 0)
    {
        for (int i = 0; i < count; ++i) {
            const float top = i < onLead ? 0.0F : 0.5F;
            random->script.insert(random->script.end(), {0.0F, top, 0.1F, 0.2F, 0.3F, 0.0F, 0.34F});
        }
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(frm->windowHandle(), key, modifiers);
    }

    // Ten steps to the right and stop: out of reach of every ball on the left wall.
    void parkLeadBallAwayFromLeftWall()
    {
        press(Qt::Key_Right);
        runTicks(10);
        press(Qt::Key_Escape);
    }

    // Runs one tick per 20 ms of a clock that starts with the round.
    void runTicks(int ticks)
    {
        for (int i = 0; i < ticks && frm->roundRunning(); ++i) {
            elapsedMs += 20;
            frm->runDueTicks(elapsedMs);
        }
    }
    int runUntilRoundEnds()
    {
        const int start = frm->state().TickCount;
        runTicks(100000);
        return frm->state().TickCount - start;
    }

    ScriptedRandom* random = nullptr;
    std::unique_ptr<MainWindow> frm;
    std::vector<ShownMessage> messages;
    std::function<void()> onMessage;
    qint64 elapsedMs = 0;
};

}  // namespace meldina::testing
