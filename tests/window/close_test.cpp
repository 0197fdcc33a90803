// The real window, with its real message boxes, closed at one moment of its life;
// the program must end with exit status 0 (and, in the sanitizer build, no report).
//   close_test idle|round|warning|lost|won|help
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include "main_window.h"
#include "scripted_random.h"

namespace {

using meldina::MainWindow;
using meldina::testing::ScriptedRandom;

// Balls that start on the lead ball (caught at the first tick) or far down the left wall.
void scriptBalls(ScriptedRandom& random, int count, bool onLead)
{
    for (int i = 0; i < count; ++i) {
        // Seven draws are queued per ball and only the second depends on onLead. They go in at the
        // back, so balls are dealt in order: five balls queue 35 draws, and after those the source
        // returns its filler.
        random.script.insert(random.script.end(), {0.0F, onLead ? 0.0F : 0.9F, 0.1F, 0.2F, 0.3F, 0.0F, 0.34F});
    }
}

// Set from the polling timer and read after the event loop ends, so that an exit status of 0
// without a box can be told from a real pass.
bool closedDuringBox = false;

// The box is created inside the window's own code, so it has to be found among the top-level
// widgets; hidden ones are passed over.
QMessageBox* openMessageBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Call this before the step that opens the box: a modal box holds up its caller, but its own event
// loop still fires this timer. The timer belongs to the window and ends with it.
void closeOnceAModalBoxShows(MainWindow& frm)
{
    auto* poll = new QTimer(&frm);
    QObject::connect(poll, &QTimer::timeout, &frm, [&frm] {
        if (openMessageBox() != nullptr) {
            closedDuringBox = true;
            frm.close();
        }
    });
    poll->start(10);
}

void runRoundToItsEnd(MainWindow& frm)
{
    // Feeds made-up elapsed time in steps of 20 ms, so a whole round passes without waiting for
    // it.
    for (qint64 elapsedMs = 20; frm.roundRunning(); elapsedMs += 20) {
        frm.runDueTicks(elapsedMs);
    }
}

void enterCount(MainWindow& frm, const char* count)
{
    frm.findChild<QLineEdit*>(QStringLiteral("txt_Balls"))->setText(QLatin1String(count));
    frm.findChild<QPushButton*>(QStringLiteral("cmdSet"))->click();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const char* scenario = argc > 1 ? argv[1] : "idle";
    auto dice = std::make_unique<ScriptedRandom>();
    // Taken before the move, which leaves dice null; the object itself stays where it is, so the
    // script can still be filled later.
    ScriptedRandom& random = *dice;
    MainWindow frm(std::move(dice));
    frm.show();

    // The scenario starts inside the event loop, because a quit asked for before exec() would be
    // lost.
    QTimer::singleShot(50, &frm, [&] {
        if (std::strcmp(scenario, "idle") == 0) {
            frm.close();
        } else if (std::strcmp(scenario, "round") == 0) {
            enterCount(frm, "60");
            QTimer::singleShot(300, &frm, [&frm] { frm.close(); });
        } else if (std::strcmp(scenario, "warning") == 0) {
            closeOnceAModalBoxShows(frm);
            enterCount(frm, "4");
        } else if (std::strcmp(scenario, "lost") == 0) {
            closeOnceAModalBoxShows(frm);
            // The draws must be queued before the count is entered, as starting the round uses
            // them up.
            scriptBalls(random, 5, false);
            enterCount(frm, "5");
            runRoundToItsEnd(frm);
        } else if (std::strcmp(scenario, "won") == 0) {
            closeOnceAModalBoxShows(frm);
            scriptBalls(random, 5, true);
            enterCount(frm, "5");
            runRoundToItsEnd(frm);
        } else if (std::strcmp(scenario, "help") == 0) {
            closeOnceAModalBoxShows(frm);
            frm.findChild<QPushButton*>(QStringLiteral("cmdReference"))->click();
        } else {
            std::fprintf(stderr, "close_test: no scenario %s\n", scenario);
            QCoreApplication::exit(2);
        }
    });
    // Should closing ever fail to end the program, fail rather than hang.
    QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
    const int status = QApplication::exec();
    const bool boxExpected = std::strcmp(scenario, "idle") != 0 && std::strcmp(scenario, "round") != 0;
    // Reached when a scenario that needs a box ended normally without one being seen, for example
    // if "4" were accepted as a count.
    if (status == 0 && boxExpected && !closedDuringBox) {
        std::fputs("close_test: no message box was open to close the window behind\n", stderr);
        return 4;
    }
    return status;
}
