#pragma once
// Runs a refresh at most once per display frame: at once when none ran during the last frame, else
// once when that frame is over, showing the state of then. Edits that come faster than the display
// (a drag) refresh the controls no more often than they can be seen.
#include <QObject>
#include <QTimer>
#include <functional>

namespace dsptune {

class FrameThrottle : public QObject {
    Q_OBJECT
  public:
    FrameThrottle(QObject* parent, std::function<void()> refresh);

    void Request();

  private:
    void FrameEnded();

    std::function<void()> refresh_;
    QTimer frame_;
    bool pending_ = false;
};

}  // namespace dsptune
