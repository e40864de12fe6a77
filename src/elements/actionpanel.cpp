/*
 * Clicks on the panel run the bound command; captions arrive through SetCaption.
 */
#include "elements/actionpanel.h"

TActionPanel::TActionPanel(QWidget *parent)
    : TPanel(parent)
    , m_link(this, [this](const QString &caption) { SetCaption(caption); })
{
    connect(this, &TPanel::Click, &m_link, &TActionLink::Execute);
}
