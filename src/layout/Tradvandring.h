#pragma once
// Walks over a cause and its subtree without recursion, so a chain of any depth
// is safe: pre-order (a cause before its sub-causes, sub-causes in list order).
#include "model/Orsak.h"

#include <QVarLengthArray>

template <typename O, typename Visit> void ForEachInSubtree(O& root, Visit visit)
{
    // Small trees stay off the heap; the stack grows as deep trees need.
    QVarLengthArray<O*, 32> stack { &root };
    while (!stack.empty()) {
        O* orsak = stack.back();
        stack.removeLast();
        visit(*orsak);
        for (auto it = orsak->Orsaker.crbegin(); it != orsak->Orsaker.crend(); ++it)
            if (*it)
                stack.push_back(it->get());
    }
}

// Post-order: every cause after all of its sub-causes, so a visit can combine
// what was computed for the sub-causes.
template <typename O, typename Visit> void ForEachPostOrder(O& root, Visit visit)
{
    struct Frame {
        O* orsak;
        bool expanded;
    };
    QVarLengthArray<Frame, 32> stack { { &root, false } };
    while (!stack.empty()) {
        Frame frame = stack.back();
        stack.removeLast();
        if (frame.expanded || frame.orsak->Orsaker.isEmpty()) {
            visit(*frame.orsak);
            continue;
        }
        stack.push_back({ frame.orsak, true });
        for (auto it = frame.orsak->Orsaker.crbegin(); it != frame.orsak->Orsaker.crend(); ++it)
            if (*it)
                stack.push_back({ it->get(), false });
    }
}
