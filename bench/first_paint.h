#pragma once

// For the start-up benchmark's child programs: reports the first paint of whatever it watches on
// stdout and ends the process at once, once that paint is done.

#include <unistd.h>

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                ::_exit(0);
            });
        return false;
    }
};
