#pragma once

#include <QString>

#include <functional>

class QObject;
class QWidget;

// The one click handler of an element, as the classic OnClick event: a new
// handler replaces the old one, and its name tells later who set it (the
// layout's handler name, or the set-up mode's editor).
using TClickHandler = std::function<void(QObject *sender)>;

// False for an element without a Click() signal.
bool SetClickHandler(QWidget *element, const QString &name, TClickHandler handler);
void ClearClickHandler(QWidget *element);
// The name of the element's handler; empty when it has none.
QString ClickHandlerName(const QWidget *element);
