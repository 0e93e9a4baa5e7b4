#pragma once

#include "messages.h"

#include <QList>
#include <QQueue>

// Records every box instead of showing it, and answers questions from a queue (Yes when empty).
class RecordingSink : public MessageSink {
public:
    QList<ShownMessage> shown;
    QQueue<int> answers;

    int show(const ShownMessage& m) override
    {
        shown << m;
        if (m.kind != MsgKind::Question)
            return 1;
        return answers.isEmpty() ? 6 : answers.dequeue();
    }
    QList<int> numbers() const
    {
        QList<int> n;
        for (const auto& m : shown) n << m.number;
        return n;
    }
    void clear() { shown.clear(); answers.clear(); }
};
