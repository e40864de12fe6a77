#include "reports/webprint.h"

#include "reports/pdfsave.h"

#include "core/global.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/panel.h"
#include "platform/pdffile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <utility>

// The templates are compiled into the reports library; a static library has
// to register its resources itself, from the global namespace.
static void InitTemplateResources()
{
    Q_INIT_RESOURCE(templates);
}

namespace {

const QStringView Templates[] = {TemplatePrintWeb1, TemplatePrintWeb2, TemplatePrintWebTable};

// Lines as a classic string list takes them from a text: broken at CR LF, LF
// or a lone CR; a break at the very end gives no empty last line.
QStringList SplitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.sliced(start, i - start).toString();
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.sliced(start).toString();
    return lines;
}

QString JoinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Qt's text engine takes a size in pixels as device pixels of the printer,
// 1/1200 inch: texts sized so (the window's own face, which a template's
// unsized text and the page numbers take, or a template's "px") would print
// about a point high. A pixel prints as the screen shows it, at 96 an inch.
constexpr double PointsPerPixel = 72.0 / 96.0;

// `format` with its size in points; nullopt when it has none in pixels.
std::optional<QTextCharFormat> InPoints(QTextCharFormat format)
{
    if (!format.hasProperty(QTextFormat::FontPixelSize))
        return std::nullopt;
    const int pixels = format.intProperty(QTextFormat::FontPixelSize);
    format.clearProperty(QTextFormat::FontPixelSize);
    if (pixels > 0)
        format.setFontPointSize(pixels * PointsPerPixel);
    return format;
}

// Prints `page` on `device`, its sizes in pixels taken as points at 96
// pixels an inch, on a copy: the window goes on showing the page as it was.
void PrintInPoints(QTextDocument &page, QPagedPaintDevice &device)
{
    // The copy asks the page for its pictures, which the page holds.
    const std::unique_ptr<QTextDocument> copy(page.clone(&page));
    copy->setBaseUrl(page.baseUrl());
    QFont face = copy->defaultFont();
    if (face.pixelSize() > 0)
        face.setPointSizeF(face.pixelSize() * PointsPerPixel);
    copy->setDefaultFont(face);

    // The changes are made after the walk, which they would disturb.
    struct TChange
    {
        int Start;
        int End; // equal to Start for a block's own format
        QTextCharFormat Format;
    };
    QList<TChange> changes;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (const auto format = InPoints(block.charFormat()))
            changes << TChange{block.position(), block.position(), *format};
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (const auto format = InPoints(fragment.charFormat()))
                changes << TChange{fragment.position(), fragment.position() + fragment.length(),
                                   *format};
        }
    }
    QTextCursor cursor(copy.get());
    for (const TChange &change : changes) {
        cursor.setPosition(change.Start);
        if (change.End == change.Start) {
            cursor.setBlockCharFormat(change.Format);
            continue;
        }
        cursor.setPosition(change.End, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.Format);
    }
    copy->print(&device);
}

QPushButton *MakeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

void SubstitutePlaceholders(QStringList &document, const QStringList &names,
                            const QStringList &values)
{
    if (names.size() != values.size() || names.isEmpty())
        return;
    QString text = JoinLines(document);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name.isEmpty())
            continue;
        const qsizetype at = text.indexOf(name);
        if (at >= 0)
            text.replace(at, name.size(), values.at(i).toHtmlEscaped());
    }
    document = SplitLines(text);
}

bool InstallTemplates(const QString &templateDir)
{
    InitTemplateResources();
    const QDir dir(templateDir);
    if (!dir.exists() && !QDir().mkpath(templateDir))
        return false;
    bool installed = true;
    for (const QStringView name : Templates) {
        const QString target = dir.filePath(name.toString());
        if (QFileInfo::exists(target))
            continue;
        // Written, not copied: a copy would take the read-only mode of the
        // resource, and the plant edits its templates.
        QFile source(QStringLiteral(":/templates/") + name.toString());
        const bool written =
            source.open(QIODevice::ReadOnly) && WriteFileWhole(target, source.readAll());
        installed = installed && written;
    }
    return installed;
}

TFormWebPrint::TFormWebPrint(QWidget *parent)
    : TForm(QStringLiteral("FormWebPrint"), QStringLiteral("Печать графиков работы"), clBtnFace,
            parent)
    , m_printer(QPrinter::HighResolution)
{
    setWindowFlag(Qt::Window);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-13);
    font.SetStyle(fsBold);
    font.SetColor(clNavy);
    setFont(font.ToQFont());
    QPalette navy = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        navy.setColor(role, ColorToQColor(font.Color()));
    setPalette(navy);

    // The templates lay out an A4 page; page setup may change it.
    m_printer.setPageSize(QPageSize(QPageSize::A4));

    PanelTop = new TPanel(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFixedHeight(32);
    ButPrint = MakeButton("ButPrint", QStringLiteral("Печать"), PanelTop);
    ButPageSetup = MakeButton("ButPageSetup", QStringLiteral("Параметры страницы"), PanelTop);
    ButPreview = MakeButton("ButPreview", QStringLiteral("Предварительный просмотр"), PanelTop);
    ButSavePdf = MakeButton("ButSavePdf", QStringLiteral("Сохранить в PDF"), PanelTop);
    ButClose = MakeButton("ButClose", QStringLiteral("Закрыть"), PanelTop);
    auto *buttons = new QHBoxLayout(PanelTop);
    buttons->setContentsMargins(4, 3, 4, 3);
    buttons->setSpacing(4);
    for (QPushButton *button : {ButPrint, ButPageSetup, ButPreview, ButSavePdf, ButClose})
        buttons->addWidget(button);
    buttons->addStretch();
    connect(ButPrint, &QPushButton::clicked, this, &TFormWebPrint::ButPrintClick);
    connect(ButPageSetup, &QPushButton::clicked, this, &TFormWebPrint::ButPageSetupClick);
    connect(ButPreview, &QPushButton::clicked, this, &TFormWebPrint::ButPreviewClick);
    connect(ButSavePdf, &QPushButton::clicked, this, &TFormWebPrint::ButSavePdfClick);
    connect(ButClose, &QPushButton::clicked, this, &TFormWebPrint::ButCloseClick);

    // The page shows as it prints: its own font and black text, not the
    // window's navy buttons.
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setReadOnly(true);
    WebBrowser->setOpenLinks(false);
    TFont pageFont;
    pageFont.SetName(QStringLiteral("Times New Roman"));
    pageFont.SetHeight(-16);
    WebBrowser->setFont(pageFont.ToQFont());
    QPalette page = WebBrowser->palette();
    page.setColor(QPalette::Text, ColorToQColor(clBlack));
    WebBrowser->setPalette(page);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelTop);
    layout->addWidget(WebBrowser, 1);
}

bool TFormWebPrint::FillTemplate(const QString &templatePath, const QStringList *names,
                                 const QStringList *values)
{
    if (!names || !values || names->size() != values->size())
        return false;
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Не могу открыть файл шаблона."));
        return false;
    }
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(file.readAll());
    QStringList document = SplitLines(text);
    file.close();

    SubstitutePlaceholders(document, *names, *values);

    const int n = m_pageCounter;
    m_pageCounter = n > 2 ? 0 : n + 1;
    const QString path = QDir(TempDir).filePath(QStringLiteral("Type%1.html").arg(m_pageCounter));
    const QString page = JoinLines(document);
    if (!WritePage(path, page)) {
        ShowError(QStringLiteral("Не могу записать страницу печати %1.")
                      .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_pagePath = path;
    ShowPage(path, page);
    ShowModal();
    return true;
}

bool TFormWebPrint::WritePage(const QString &path, const QString &page)
{
    QStringEncoder encoder("windows-1251");
    return WriteFileWhole(path, encoder.encode(page));
}

void TFormWebPrint::ShowPage(const QString &path, const QString &page)
{
    // The browser is handed the page's text, decoded already: reading the
    // file back, it would decode it by the page's charset tag, and a
    // template without one would show its Cyrillic as garbage. Relative
    // picture names are looked for beside the page; full paths resolve on
    // their own.
    const QFileInfo file(path);
    QTextDocument *shown = WebBrowser->document();
    shown->setBaseUrl(QUrl::fromLocalFile(file.absolutePath() + QLatin1Char('/')));
    // A new text drops the pictures of the last page: the names of the
    // pages and of their pictures come round again.
    WebBrowser->setHtml(page);
    shown->setMetaInformation(QTextDocument::DocumentUrl,
                              QUrl::fromLocalFile(file.absoluteFilePath()).toString());
}

void TFormWebPrint::ShowModal()
{
    if (m_modalLoop) // shown already: the page has changed under the operator's eyes
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() * 3 / 4, area.height() * 3 / 4);
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setWindowModality(Qt::ApplicationModal);
    showMaximized();
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
}

void TFormWebPrint::hideEvent(QHideEvent *event)
{
    TForm::hideEvent(event);
    // Minimising hides the window too, but does not end the print.
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

TFormWebPrint::SaveFileNameHook TFormWebPrint::SetSaveFileNameHook(SaveFileNameHook hook)
{
    return std::exchange(m_saveFileNameHook, std::move(hook));
}

void TFormWebPrint::ButPrintClick()
{
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (dialog.exec() == QDialog::Accepted)
        PrintPage(m_printer);
}

void TFormWebPrint::ButPageSetupClick()
{
    QPageSetupDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PageSetupDialog"));
    dialog.exec();
}

void TFormWebPrint::ButPreviewClick()
{
    QPrintPreviewDialog dialog(&m_printer, this);
    dialog.setObjectName(QStringLiteral("PrintPreviewDialog"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *printer) { PrintPage(*printer); });
    AddSavePdfAction(dialog, [this](QWidget *parent) { SavePdf(parent); });
    dialog.exec();
}

void TFormWebPrint::ButSavePdfClick()
{
    SavePdf(this);
}

void TFormWebPrint::PrintPage(QPagedPaintDevice &device)
{
    PrintInPoints(*WebBrowser->document(), device);
}

void TFormWebPrint::SavePdf(QWidget *parent)
{
    const QString title = WebBrowser->documentTitle();
    SavePdfAs(parent, m_documentName.isEmpty() ? title : m_documentName, m_saveFileNameHook,
              [this, &title](const QString &path) {
                  return WritePdfFile(path, title, m_printer.pageLayout(),
                                      [this](QPagedPaintDevice &pages) {
                                          PrintPage(pages);
                                          return true;
                                      });
              });
}

void TFormWebPrint::ButCloseClick()
{
    close();
}
