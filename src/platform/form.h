#pragma once

#include "platform/color.h"

#include <QAnyStringView>
#include <QList>
#include <QWidget>

// A window of the program: its component name, caption and face colour.
// Child windows and dialogs derive from it.
class TForm : public QWidget
{
    Q_OBJECT

public:
    TForm(const QString &name, const QString &caption, TColor color, QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // The window's components in the order they were made: what the set-up
    // mode walks and the print templates name.
    const QList<QWidget *> &Components() const { return m_components; }
    // Puts `component` last among the components, named `name` when one is
    // given, and returns it.
    template <typename T>
    T *AddComponent(T *component, QAnyStringView name = {})
    {
        if (!name.isEmpty())
            component->setObjectName(name);
        m_components.append(component);
        return component;
    }
    void AddComponents(const QList<QWidget *> &components) { m_components << components; }

private:
    TColor m_color;
    QList<QWidget *> m_components;
};
