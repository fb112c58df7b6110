#pragma once
// The mouse wheel as the system delivers it, which QTest cannot send.
class QWidget;

// One notch down with the pointer over the middle of `kontroll`: delivered to the
// innermost widget there and passed on to its parents while unaccepted, giving
// the focus to a control that takes it from the wheel.
void HjuletNer(QWidget& kontroll);
