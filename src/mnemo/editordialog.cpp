/*
 * Provides the shared edit dialog for diagram elements and the helpers that save an element's look
 * to its INI file. TElementEditDialog lays out one column with the subclass's own buttons, the
 * width box, the three fixed buttons and any closing buttons, and puts the preview to its left.
 * Subclasses supply four overrides that handle the width and copy looks between the preview and
 * FTarget. TLookEditDialog implements those overrides by passing the look through the element's
 * config file. The group button applies and saves, and closes the dialog only when both succeed.
 */
#include "mnemo/editordialog.h"

#include "elements/element.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/pen.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool SaveElementLook(TElementConfig &element)
{
    const bool saved = element.SaveConfig();
    // A save counts only when SaveConfig reports success and the INI file then exists, so a call
    // that returns true without writing still fails.
    return saved && QFileInfo(NativeIniPath(element.ConfigName())).isFile();
}

void ReportSaveFailure(const TEventReporter &report, const QString &where,
                       const QString &configName, bool tellOperator)
{
    // An empty reporter is skipped; the short text goes there even when the operator is not told.
    if (report)
        report(QStringLiteral("Ошибка в ") + where);
    if (tellOperator)
        ShowError(QStringLiteral("Не удалось записать вид элемента в файл %1.")
                      .arg(QDir::toNativeSeparators(NativeIniPath(configName))));
}

TElementEditDialog::TElementEditDialog(const QString &name, const QString &title,
                                       const QString &widthCaption, const QString &width,
                                       TEventReporter report, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_report(std::move(report))
{
    setObjectName(name);
    setWindowTitle(title);

    m_columns = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    m_columns->addLayout(column);
    m_ownButtons = new QVBoxLayout;
    column->addLayout(m_ownButtons);

    auto *label = new QLabel(widthCaption, this);
    column->addWidget(label);
    Edit1 = new QLineEdit(width, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(Edit1);
    column->addWidget(Edit1);
    // Enter in the width box only takes the width into the preview; it neither applies nor closes.
    connect(Edit1, &QLineEdit::returnPressed, this, &TElementEditDialog::TakeEditWidth);

    ButUse = new QPushButton(QStringLiteral("Применить"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Отменить"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Сохранить для всей группы"), this);
    for (QPushButton *button : {ButUse, BitBtn2, BitBtn3}) {
        button->setAutoDefault(false);
        column->addWidget(button);
    }
    ButUse->setObjectName(QStringLiteral("ButUse"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    connect(ButUse, &QPushButton::clicked, this, &TElementEditDialog::ButUseClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TElementEditDialog::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TElementEditDialog::BitBtn3Click);

    // Buttons from AddLastButton go below the three fixed ones, and the stretch keeps the whole
    // column at the top.
    m_lastButtons = new QVBoxLayout;
    column->addLayout(m_lastButtons);
    column->addStretch();
}

void TElementEditDialog::PlacePreview(QWidget *preview)
{
    // The preview is fixed at its current size so the layout cannot stretch it, and index 0 puts
    // it left of the column.
    preview->setFixedSize(preview->size());
    m_columns->insertWidget(0, preview, 0, Qt::AlignTop);
}

QPushButton *TElementEditDialog::AddButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Enter belongs to the width box: no button takes it.
    button->setAutoDefault(false);
    m_ownButtons->addWidget(button);
    return button;
}

QPushButton *TElementEditDialog::AddColorButton(const char *name, const QString &caption,
                                                std::function<TColor()> get,
                                                std::function<void(TColor)> set)
{
    QPushButton *button = AddButton(name, caption);
    // The getter is read on each click, so the colour dialog opens on the preview's current
    // colour; a cancelled dialog sets nothing.
    connect(button, &QPushButton::clicked, this, [get = std::move(get), set = std::move(set)] {
        QColor color = ColorToQColor(get());
        if (ColorDialog(color))
            set(QColorToColor(color));
    });
    return button;
}

QPushButton *TElementEditDialog::AddLastButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    m_lastButtons->addWidget(button);
    return button;
}

bool TElementEditDialog::SaveLook(TElementConfig &element, const QString &operation,
                                  bool tellOperator)
{
    if (SaveElementLook(element))
        return true;
    ReportSaveFailure(m_report,
                      QLatin1String(metaObject()->className()) + QStringLiteral("::") + operation,
                      element.ConfigName(), tellOperator);
    return false;
}

TElementConfig *TElementEditDialog::TargetConfig() const
{
    // Null when there is no target or the target is not a TElementConfig.
    return dynamic_cast<TElementConfig *>(FTarget.data());
}

void TElementEditDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show by the window system, or one with no target, changes nothing, so the width box keeps
    // what was typed.
    if (event->spontaneous() || !FTarget)
        return;
    // The look from before the edit goes to the file, so that "Отменить"
    // can bring it back.
    if (TElementConfig *config = TargetConfig())
        SaveLook(*config, QStringLiteral("FormShow"), false);
    // The preview now mirrors the target, and the box shows the width read back from the preview.
    TakeTargetLook(*FTarget);
    Edit1->setText(QString::number(PreviewWidth()));
}

void TElementEditDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button; Enter is the width box's alone.
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape goes through the cancel button, so the target is reloaded from its file before
        // the dialog rejects.
        BitBtn2->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TElementEditDialog::TakeEditWidth()
{
    bool ok = false;
    // Surrounding spaces are allowed. Text that is not an int, including empty text, is refused
    // with a message and leaves the preview as it was.
    const int width = Edit1->text().trimmed().toInt(&ok);
    if (!ok) {
        ShowError(QStringLiteral("Правильно вводите числа."));
        return false;
    }
    SetPreviewWidth(width);
    return true;
}

void TElementEditDialog::ButUseClick()
{
    // With no target, only the width is taken into the preview.
    if (!TakeEditWidth() || !FTarget)
        return;
    ApplyPreview(*FTarget);
}

void TElementEditDialog::BitBtn2Click()
{
    // Without a config target nothing is reloaded and the dialog simply closes.
    if (TElementConfig *config = TargetConfig())
        config->LoadConfig(QString());
    reject();
}

void TElementEditDialog::BitBtn3Click()
{
    if (!TakeEditWidth())
        return;
    TElementConfig *config = TargetConfig();
    // No target, or one that is not a TElementConfig, closes the dialog as accepted with nothing
    // saved.
    if (!config) {
        accept();
        return;
    }
    // A look that did not reach the file would spread the old one over the
    // group: the dialog stays open instead.
    if (!ApplyPreview(*FTarget) || !SaveLook(*config, QStringLiteral("BitBtn3Click"), true))
        return;
    accept();
}

void TLookEditDialog::SetPreview(QWidget *preview, TElementConfig *config, TPen *pen)
{
    // The overrides below use these three pointers without checks, so SetPreview must come before
    // the dialog is shown or a width is taken.
    m_preview = preview;
    m_previewConfig = config;
    m_previewPen = pen;
    PlacePreview(preview);
}

int TLookEditDialog::PreviewWidth() const
{
    return m_previewPen->Width();
}

void TLookEditDialog::SetPreviewWidth(int width)
{
    m_previewPen->SetWidth(width);
}

void TLookEditDialog::TakeTargetLook(QWidget &target)
{
    const auto *config = dynamic_cast<const TElementConfig *>(&target);
    if (!config)
        return;
    // The preview takes over the target's config name, so it reads, and later writes, the same
    // file as the target.
    m_previewConfig->SetConfigName(config->ConfigName());
    m_previewConfig->LoadConfig(target.objectName());
    m_preview->update();
}

bool TLookEditDialog::ApplyPreview(QWidget &target)
{
    auto *config = dynamic_cast<TElementConfig *>(&target);
    if (!config)
        return false;
    // The preview's look is written first, and the target then reloads it under the preview's
    // name. If the write fails, the target is left untouched.
    if (!SaveLook(*m_previewConfig, QStringLiteral("ApplyPreview"), true))
        return false;
    config->LoadConfig(m_preview->objectName());
    return true;
}
