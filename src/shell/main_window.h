#pragma once

// The main window: lays out the edit surface, the bars and the sample window, owns the keyboard,
// draws the status line, runs the tool tips on its timer, opens the help and the other windows,
// and hands the keys and the closing to the editor.

#include <QAction>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "editing/editor.h"
#include "shell/help_window.h"
#include "shell/icon_batch.h"
#include "shell/palettes.h"
#include "shell/play_window.h"
#include "shell/qt_ui.h"
#include "shell/resource_folder.h"
#include "shell/runs_dialog.h"
#include "shell/sign_status.h"
#include "shell/surface_widgets.h"
#include "shell/tips.h"

namespace signcast {

// What F1 opens: the start page of the user guide in the desktop's browser. False when the
// desktop could not take it; the editor's own help window shows it then.
using HelpOpener = std::function<bool(const QUrl&)>;

// The start page of the guide in `helpDir`, or in the shipped guide when it is empty.
QUrl helpStartPage(const std::string& helpDir, const ResourceFolder& resources);

class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // The bars' pictures and the window icon are drawn on a second thread from here on; the
    // start-up can go on with other work until showPictures() puts them in place.
    MainWindow(Editor& editor, QtUi& ui, const ResourceFolder& resources);
    ~MainWindow() override;

    void showPictures();
    // Shows the window with its outer rectangle, frame included, at `outer`: the rectangle it
    // writes at close, so that every start gives the same window. A title bar that would be on no
    // screen is brought back onto the nearest one.
    void showAt(Rect outer);

    Palettes& palettes() { return *palettes_; }
    EditSurfaceWidget* editSurface() const { return surface_; }
    TipWindow* tipWindow() const { return tip_.get(); }
    QTimer& tipTimer() { return tipTimer_; }
    const TipTracker& tips() const { return tips_; }

    void setHelpOpener(HelpOpener opener) { openHelp_ = std::move(opener); }
    // The editor's own help window, once F1 has needed it.
    HelpWindow* helpWindow() const { return help_; }
    // The Play window, once Play has opened it.
    PlayWindow* playWindow() const { return play_; }
    // The Runs dialog while it stands.
    RunsDialog* runsDialog() const { return runs_; }
    // The current message's run rules on the status line.
    QLabel* runsStatus() const { return runsStatus_; }
    // A control of any palette by number (tests click through it).
    QWidget* control(int number) { return palettes_->control(number); }

    // Runs the command of a control and shows its effects.
    void runCommand(int number);
    // Everything the palettes show, from the editor's state.
    void showPaletteState();
    // The screen rectangles the tips look at.
    void recordTipRectangles();
    // The status line text as drawn now.
    QString statusLine() const;
    // One tick of the tip timer.
    void tipTick();
    // Where the sign stands, on the status line, from the editor's state.
    void showSignStanding();
    SignStatusLabel* signStatus() const { return signStatus_; }
    // The setting "send at each change time of the programme", on the status line's menu.
    QAction* sendAtChangesAction() const { return sendAtChanges_; }
    void setNextScheduledSend(std::optional<WallMinute> next);
    // Send All at a change time of the programme: the windows show its outcome, and the keyboard
    // stays where it is, in this program or another.
    void sendAllOnSchedule();

signals:
    // The user asked to look for the sign again.
    void signSearchRequested();
    void sendAtChangesToggled(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void connectPalette(PaletteWindow* window);
    void listNotified(int number);
    void afterCommand(int number, CommandEffects effects);
    // The editor's state after a command, on the surface, the bars and the status line.
    void showEditorState(int number);
    void syncPopups(int openedBy);
    void hidePopups();
    bool anyPopupVisible() const;
    PlacementInput placementInput() const;
    StatusLinePlaces statusLinePlaces() const;
    QString helpHint() const;
    void placeChildren();
    void paletteMouseMove(QPoint global);
    void restartTipTimer();
    void hideTip();
    void drawMessageNumber(QPainter& painter);
    void openHelp();
    void openPlayWindow(PlayWindow::Played played);
    void openRunsDialog();
    // The current message's rules on the status line, read from the schedule file.
    void showRuns();
    void invalidateStatus();
    // Text another program put on the clipboard since the editor's last copy pastes as text.
    bool pasteFromOtherPrograms();
    // The editor's copy goes on the clipboard as text too, for other programs.
    void publishClipboard();

    Editor& editor_;
    QtUi& ui_;
    ResourceFolder resources_;
    QFont statusFont_;
    std::unique_ptr<Palettes> palettes_;
    EditSurfaceWidget* surface_;
    SampleWidget* sample_;
    SignStatusLabel* signStatus_;
    std::unique_ptr<TipWindow> tip_;
    std::optional<IconBatch> pictures_;  // until they are shown
    QTimer tipTimer_;
    TipTracker tips_;
    bool popupHandedBack_ = false;
    HelpOpener openHelp_;
    HelpWindow* help_ = nullptr;
    PlayWindow* play_ = nullptr;
    QAction* sendAtChanges_ = nullptr;
    std::optional<WallMinute> nextScheduledSend_;
    RunsDialog* runs_ = nullptr;
    QLabel* runsStatus_;
    int runsShownFor_ = -1;  // the message whose rules the status line shows
    QString publishedClipboard_;
};

}  // namespace signcast
