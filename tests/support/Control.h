#pragma once
// A window's control found the way Qt finds it, by its type and object name, so
// that a test reaches a window's widgets without the window making them public.
#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

// The child of `window` (at any depth) of type T named `name`. A missing one fails
// the test and ends it: the exception is reported as the test's failure.
template <class T> T* control(const QObject& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        ADD_FAILURE() << "no " << T::staticMetaObject.className() << " named \"" << name << "\" in the window";
        throw std::runtime_error("control not found");
    }
    return found;
}
