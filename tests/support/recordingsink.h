#pragma once

#include "messages.h"

#include <QList>
#include <QQueue>
#include <gtest/gtest.h>

// Records every box instead of showing it, and answers questions from a queue. A question nobody
// queued an answer for fails the test (and is answered No, the harmless choice): a confirmation
// that is new or moved must be seen by the test, not passed with a silent Yes.
class RecordingSink : public MessageSink {
public:
    static constexpr int Yes = 6;
    static constexpr int No = 7;

    QList<ShownMessage> shown;
    QQueue<int> answers;

    int show(const ShownMessage& m) override
    {
        shown << m;
        if (m.kind != MsgKind::Question)
            return 1;
        if (answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question " << m.number << ": " << qPrintable(m.text);
            return No;
        }
        return answers.dequeue();
    }
    QList<int> numbers() const
    {
        QList<int> n;
        for (const auto& m : shown) n << m.number;
        return n;
    }
    // Answers the next questions, in order.
    void answer(std::initializer_list<int> next)
    {
        for (int a : next) answers.enqueue(a);
    }
    void clear() { shown.clear(); answers.clear(); }
};
