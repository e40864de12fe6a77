#pragma once

#include "reports/pdfsave.h"

#include "platform/form.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QStringView>

class QEventLoop;
class QPagedPaintDevice;
class QPushButton;
class QTextBrowser;
class TPanel;

// The file names of the print templates in the template directory.
inline constexpr QStringView TemplatePrintWeb1 = u"PrintWeb1.html";
inline constexpr QStringView TemplatePrintWeb2 = u"PrintWeb2.html";
inline constexpr QStringView TemplatePrintWebTable = u"PrintWebTable.html";

// Fills a print template: the document is joined into one text, each line
// followed by CR LF; then for every name in order its first occurrence in the
// text as it stands (a name may be found inside a value put in for an earlier
// one) is replaced by its value, HTML-escaped; the text is split into lines
// again. Case-sensitive; names that do not occur are ignored. Lists of
// different lengths, or no names, leave the document as it is.
void SubstitutePlaceholders(QStringList &document, const QStringList &names,
                            const QStringList &values);

// Copies any of the three templates missing from `templateDir` out of the
// program's resources, creating the directory when needed; a plant's own
// edited template is never overwritten. Returns false when one could not be
// written.
bool InstallTemplates(const QString &templateDir);

// The print window: fills a template, writes the page into TempDir and shows
// it modally with buttons to print it, set up the page, preview it and save
// it as PDF. Created hidden once and reused for every print.
class TFormWebPrint : public TForm
{
    Q_OBJECT

public:
    // Asked for the PDF file name, offered a suggestion; an empty answer
    // cancels the save.
    using SaveFileNameHook = TPdfFileNameHook;

    explicit TFormWebPrint(QWidget *parent = nullptr);

    // Fills the template with the names' values, writes the page into TempDir
    // as "Type" + n + ".html", shows it modally; true when the page was
    // shown. Lists: nullptr or different lengths -> false, no message. A
    // template that cannot be read or a page that cannot be written is
    // reported in a message box and gives false. The lists stay the caller's.
    // The name a saved PDF is offered under (with its period); the page's
    // title when empty.
    void SetDocumentName(const QString &name) { m_documentName = name; }
    bool FillTemplate(const QString &templatePath, const QStringList *names,
                      const QStringList *values);

    // The number in the name of the page last written: 1, 2, 3, 0, 1, ...
    int PageCounter() const { return m_pageCounter; }
    // The page last written; empty before the first.
    QString PagePath() const { return m_pagePath; }

    // Replaces the save dialog of "Сохранить в PDF", the window's and its
    // preview's; an empty hook restores the real dialog. Returns the
    // previous hook.
    SaveFileNameHook SetSaveFileNameHook(SaveFileNameHook hook);

    // The printer that printing, page setup and preview share.
    QPrinter &Printer() { return m_printer; }

    void ButPrintClick();
    void ButPageSetupClick();
    // The preview offers "Сохранить в PDF" (ActionSavePdf) as well.
    void ButPreviewClick();
    void ButSavePdfClick();
    void ButCloseClick();

    // Prints the page shown; texts sized in pixels print as the screen
    // shows them (96 pixels an inch), the page numbers at the page's size.
    void PrintPage(QPagedPaintDevice &device);

    TPanel *PanelTop;
    QPushButton *ButPrint;
    QPushButton *ButPageSetup;
    QPushButton *ButPreview;
    QPushButton *ButSavePdf;
    QPushButton *ButClose;
    QTextBrowser *WebBrowser;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    bool WritePage(const QString &path, const QString &page);
    void ShowPage(const QString &path, const QString &page);
    void ShowModal();
    void SavePdf(QWidget *parent);

    int m_pageCounter = 0;
    QString m_pagePath;
    QPrinter m_printer;
    SaveFileNameHook m_saveFileNameHook;
    QEventLoop *m_modalLoop = nullptr;
    QString m_documentName;
};
