#pragma once

#include "elements/clickhandler.h"
#include "elements/layout.h"

#include <QHash>
#include <QMetaProperty>
#include <QVariant>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// Creates elements by their exact class name and builds a window's elements
// from layout data.
//
// Every class that a layout may name is registered once with its creator:
// the basic elements, TLabel and TPanel by the factory itself, the
// equipment by its own library.
using TElementCreator = std::function<QWidget *(QWidget *parent)>;
void RegisterElementClass(const QString &className, TElementCreator creator);
template <typename T>
void RegisterElementClass(const char *className)
{
    RegisterElementClass(QLatin1String(className),
                         [](QWidget *parent) -> QWidget * { return new T(parent); });
}
QStringList RegisteredElementClasses();
// nullptr for a class that is not registered.
QWidget *CreateElement(const QString &className, QWidget *parent);

// The named click handlers a window offers to its layout ("OnClick = Name").
using TClickHandlers = QHash<QString, TClickHandler>;

// Constants a layout may use for integer properties besides numbers and
// colour names: pen and brush styles, font styles (as a set "[fsBold]"),
// alignments, bevels, the elements' own enumerations.
void RegisterLayoutConstants(const QHash<QString, int> &constants);
bool LayoutConstant(const QString &name, int &value);

// A published property by its path from `object`: "Color", or "Pen.Width"
// through the owned objects on the way. On success `object` is the owner of
// the last property and `property` that property.
bool FindPropertyPath(QObject *&object, const QString &path, QMetaProperty &property);
// Sets a published property by its path; false when there is none or it
// takes no such value.
bool WritePropertyPath(QObject *object, const QString &path, const QVariant &value);

// Builds the elements of `layout` inside `root`, in the order given, and
// returns them in creation order. A parent is `root` itself or an element
// given earlier. Properties are applied in the order written; references
// to other elements by name (NextArrow) are resolved once all exist.
//
// Pseudo-properties: Bounds = left, top, width, height; Left, Top, Width,
// Height; Visible, Enabled; Hint (tool tip and status tip); Cursor (crDefault,
// crHandPoint, ...); OnClick (a handler of `handlers`). Every other name is
// a published property, "Pen.Width" one of an owned object.
//
// Faults (an unknown class or property, a bad value, a dangling reference,
// a name given twice) are reported in `errors` as "строка N: Name: ..." and
// cost only what they concern.
QList<QWidget *> BuildLayout(const QList<TLayoutElement> &layout, QWidget *root,
                             const TClickHandlers &handlers, QStringList &errors);
