/*
 * Answers what the highlight colour is and whether Shift is down, from a replaceable function or
 * else from Qt. Each function sits in one shared slot that its setter fills and its reader tests
 * on every call, so a replacement counts from the next call.
 */
#include "render/Omgivning.h"

#include <QGuiApplication>
#include <QPalette>

namespace
{

std::function<Colour()>& HighlightSource()
{
    // Constructed on first use, and empty until the setter fills it.
    static std::function<Colour()> source;
    return source;
}

std::function<bool()>& ShiftSource()
{
    static std::function<bool()> source;
    return source;
}

} // namespace

Colour SystemHighlightColour()
{
    if (HighlightSource())
        return HighlightSource()();
    return Colour::fromQColor(QGuiApplication::palette().color(QPalette::Highlight));
}

bool ShiftKeyDown()
{
    if (ShiftSource())
        return ShiftSource()();
    // The key's present state, not the one recorded with the last mouse event.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetHighlightColourSource(std::function<Colour()> source)
{
    HighlightSource() = std::move(source);
}

void SetShiftKeySource(std::function<bool()> source)
{
    ShiftSource() = std::move(source);
}
