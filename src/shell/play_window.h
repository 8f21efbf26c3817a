#pragma once

// The Play window: the sign's face in motion as the Player draws it, with play and pause, a step
// of one frame, the speed, a time line with every page's start marked, the length of each page
// and of the loop, and the readability warnings, each leading to its page. It plays the
// transmission that Preview or Send All would have sent (Editor::playedTransmission). Play All
// plays what the workspace's programme runs now, or "At:" a day and time the user picks, and
// warns of the programme's dark times, messages that never run and overlapping rules. It works
// only while it plays: paused or closed, its timer stands still.

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "editing/editor.h"
#include "sign/play_timeline.h"
#include "sign/player.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace signcast {

// The time line: a slider in milliseconds with a mark at the start of every page.
class TimeLineSlider final : public QSlider {
public:
    explicit TimeLineSlider(QWidget* parent);
    void setMarks(std::vector<int> milliseconds);
    const std::vector<int>& marks() const { return marks_; }
    // The x of a value's mark, in the slider's pixels.
    int markX(int milliseconds) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> marks_;
};

// Shows the face the Player drew into the core's image, as the edit surface shows its own.
class SignFaceView final : public QWidget {
public:
    explicit SignFaceView(QWidget* parent);
    // `face` is drawn over again for every frame and stays alive as long as this view.
    void show(const Image& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Image* face_ = nullptr;
};

class PlayWindow final : public QWidget {
    Q_OBJECT
public:
    PlayWindow(Editor& editor, QWidget* parent);
    ~PlayWindow() override;

    // What the editor's last Play command built: one message (Preview) or all (Send All).
    enum class Played { OneMessage, AllMessages };
    // Plays what the editor's last Play command built, from its start, at the moment it was
    // built; says "Nothing to play" when nothing was built or the sign would refuse it.
    void playBuilt(Played played);
    // Play All again at the "At:" choice: now, or the picked day and time.
    void playAtChoice();

    // What a test looks at and clicks.
    const PlayTimeline* timeline() const { return timeline_ ? &*timeline_ : nullptr; }
    QPushButton* playButton() const { return playButton_; }
    QPushButton* stepButton() const { return stepButton_; }
    QPushButton* speedButton(int factor) const { return factor == 2 ? speedTwo_ : speedOne_; }
    TimeLineSlider* timeLine() const { return timeLine_; }
    QListWidget* pageList() const { return pages_; }
    QListWidget* warningList() const { return warnings_; }
    QLabel* loopLabel() const { return loop_; }
    QRadioButton* atNowButton() const { return atNow_; }
    QRadioButton* atPickedButton() const { return atPicked_; }
    QDateTimeEdit* atPicker() const { return atPicker_; }
    // The moment played: the programme's, and the clock's of time objects.
    const LocalTime& moment() const { return moment_; }
    const Image& face() const;
    bool ticking() const { return timer_.isActive(); }

    void togglePlaying();
    void step();
    // Moves the playback to `seconds` of the loop.
    void scrubTo(double seconds);

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tick();
    // The face, the time line and the buttons at the playback's moment.
    void showMoment();
    void runTimer();
    void fillLists();
    // Plays what the editor built, at `moment_`.
    void start();

    Editor& editor_;
    Language language_;
    Played played_ = Played::OneMessage;
    LocalTime moment_;
    std::unique_ptr<Player> player_;
    std::optional<PlayTimeline> timeline_;
    std::unique_ptr<RasterCanvas> canvas_;
    BitmapLibrary noBitmaps_;
    Zoom zoom_;
    QTimer timer_;
    QElapsedTimer wall_;
    bool showing_ = false;  // the time line is being set, not dragged

    SignFaceView* faceView_;
    QPushButton* playButton_;
    QPushButton* stepButton_;
    QPushButton* speedOne_;
    QPushButton* speedTwo_;
    QLabel* time_;
    TimeLineSlider* timeLine_;
    QListWidget* pages_;
    QListWidget* warnings_;
    QLabel* loop_;
    QRadioButton* atNow_;
    QRadioButton* atPicked_;
    QDateTimeEdit* atPicker_;
};

}  // namespace signcast
