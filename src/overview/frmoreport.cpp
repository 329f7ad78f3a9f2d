// The overview report window's behaviour: opening, composing, the preview, printing, and
// saving and loading Report.sov.
#include "overview/frmoprfor.h"
#include "overview/frmoreport.h"
#include "overview/frmover.h"
#include "overview/overviewfolder.h"
#include "overview/sovfiles.h"
#include "platform/exceptions.h"
#include "platform/folderitem.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/ui.h"
#include "printing/frmgraphicsettings.h"
#include "printing/previewpane.h"
#include "settings/pagesetup.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "shared/table.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

using platform::FolderItem;

namespace {

const QString kOreportTitle = QStringLiteral("Quorlane - Report Overview");
// A row's entry in the topic arrays, and whether its topic is in the report.
constexpr int IndexRole = Qt::UserRole;
constexpr int MarkedRole = Qt::UserRole + 1;

// The full sheet in points with no margins taken off, in the layout's orientation: A4 upright is
// 595 by 842.
QSizeF Paper(const QPageLayout& layout) { return layout.fullRect(QPageLayout::Point).size(); }

} // namespace

void frmOReport::ShowCatch(const QString& label, const std::exception& e)
{
    qormod::ShowError(kOreportTitle + QStringLiteral(": ") + label, e);
}

// ---- Opening and leaving

void frmOReport::Event_Open()
{
    // The order matters: settings and topics first, then the pane's size, then the layout that is
    // shown in it, and PgNo last because MakeOview works out pages.
    try {
        scale = 0.5;
        txtscale->setText(QStringLiteral("0.5"));
        page = 1;
        pages = 1;
        qormod::tbl = std::make_shared<table>();
        lblPath->setText(QStringLiteral("Overview Folder: ") + qormod::OFolder);
        const FolderItem folder = overview::OpenFolder();
        const FolderItem heading = folder.IsNull() ? FolderItem() : folder.Child(QStringLiteral("Heading.sov"));
        // Tested from left to right, so the length is asked only of a file that exists. A
        // Heading.sov of 5 bytes or fewer counts as no heading and leaves the box disabled.
        chkHeader->setEnabled(!heading.IsNull() && heading.Exists() && !heading.Directory() && heading.Length() >= 6);
        Get_Settings();
        report.Reset();
        page = 1;
        // While this is true chkLogo_Action returns at once, so ticking the logo box below cannot
        // start a layout before the pane has its size.
        firsttime = true;
        setCursor(Qt::ArrowCursor);
        FillTopics();
        const QString& logo = qormod::QorProfile->GraphicPath;
        if (!logo.isEmpty() && qormod::GraphicIncluded) {
            chkLogo->setEnabled(true);
            chkLogo->setChecked(true);
        } else if (logo.isEmpty()) {
            chkLogo->setEnabled(false);
        }
        SetPreviewSize();
        MakeOview(0);
        firsttime = false;
        PgNo();
    } catch (const std::exception& e) {
        // Cleared here too, or a failed opening would leave the logo box without effect.
        firsttime = false;
        ShowCatch(QStringLiteral("Open"), e);
    }
}

void frmOReport::FillTopics()
{
    const QSignalBlocker quiet(lstTopics);
    lstTopics->clear();
    for (int k = 0; k < qormod::TopicCount; ++k) {
        auto* item = new QListWidgetItem(qormod::Stopic(k));
        // The row keeps its topic number as data because lstTopics_Change later puts "+ " before
        // its text, which then no longer equals the topic's name.
        item->setData(IndexRole, k);
        item->setData(MarkedRole, false);
        lstTopics->addItem(item);
    }
}

void frmOReport::cmdExit_Action()
{
    setCursor(Qt::ArrowCursor);
    close();
    frmOver::instance()->show();
}

bool frmOReport::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

void frmOReport::closeEvent(QCloseEvent* event)
{
    forget(this);
    QWidget::closeEvent(event);
}

// ---- Settings, preview size and page label

void frmOReport::Get_Settings()
{
    try {
        // If reading the profile throws, the assignment does not happen and the previous format
        // stays in use.
        format = overview::FormatFromProfile();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("Get Settings"), e);
    }
}

void frmOReport::SetPreviewSize()
{
    try {
        // Depends on the page height in OVpagesetup, so it has to run again after the page set-up
        // changes.
        pane->Place(printing::HalfPageSize(395, qormod::PageHeight(*qormod::OVpagesetup)));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetPreviewSize"), e);
    }
}

void frmOReport::PgNo()
{
    try {
        const printing::PageButtons b = printing::PageLabel(page, pages);
        lblpageno->setText(b.text);
        cmdbutton(0)->setEnabled(b.previous);
        cmdbutton(1)->setEnabled(b.next);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("PgNo"), e);
    }
}

void frmOReport::RPT_Check()
{
    try {
        report.RPT_Check();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("RPT-Check"), e);
    }
}

// ---- Drawing and printing

overview::LayoutInput frmOReport::Input()
{
    overview::LayoutInput in;
    in.lines = report.Lines();
    in.format = format;
    const QSizeF paper = Paper(*qormod::OVpagesetup);
    in.pageWidth = qRound(paper.width());
    in.pageHeight = qRound(paper.height());
    in.logo = chkLogo->isChecked();
    in.heading = chkHeader->isChecked();
    in.blanks = chkBlanks->isChecked();
    // Called last, when the ticks for logo and heading are already in the input; what it finds
    // missing goes to Tell.
    Tell(overview::GatherFiles(in));
    return in;
}

void frmOReport::Tell(const overview::Problems& problems)
{
    // Every refresh lays the report out again: a cause is told when it appears, not each time.
    if (problems.logoMissing && !told.logoMissing)
        platform::MsgBox(overview::LogoMissingMessage);
    if (problems.headingMissing && !told.headingMissing)
        platform::MsgBox(overview::HeadingMissingMessage());
    // Replacing the whole record lets a message come back: a missing logo is told, still missing
    // is silent, found again clears the flag, and missing once more is told again.
    told = problems;
}

void frmOReport::MakeOview(int mode)
{
    // Preview and print start from the same Input, so they share lines, format and paper. Mode 0
    // replaces buffer, page and pages; any other mode prints and leaves the preview as it was.
    try {
        const overview::LayoutInput in = Input();
        if (mode == 0) {
            overview::LayoutResult r;
            buffer = overview::PreviewPages(in, PictureResolution, &r);
            pages = r.pages;
            PRX = r.PRX;
            PRY = r.PRY;
            // A layout that became shorter shows its last page.
            page = pane->Show(buffer, printing::ClampPage(page, pages), scale, PictureResolution);
            return;
        }
        const std::unique_ptr<QPrinter> printer =
            platform::OpenPrinter(*qormod::OVpagesetup, false, QStringLiteral("Overview ") + qormod::OFolder);
        if (!printer)
            return;
        if (overview::PrintPages(*printer, in) == 0)
            platform::MsgBox(QStringLiteral("The overview could not be printed: the printer could not be opened."));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("MakeOview"), e);
    }
}

void frmOReport::Rebuild()
{
    // PgNo must follow, as MakeOview can change pages and pull page back: on page 5 of a report
    // that now has 3, page becomes 3.
    MakeOview(0);
    PgNo();
}

void frmOReport::UpDownArrows1_Up()
{
    scale = printing::ZoomUp(scale);
    txtscale->setText(printing::ZoomText(scale));
    // Zooming redraws the pictures already in buffer and lays nothing out again. They have a fixed
    // resolution: at 2 pixels per point, an A4 page 595 points wide is a picture 1190 pixels wide,
    // whatever the zoom.
    page = pane->Show(buffer, page, scale, PictureResolution);
}

void frmOReport::UpDownArrows1_Down()
{
    scale = printing::ZoomDown(scale);
    txtscale->setText(printing::ZoomText(scale));
    page = pane->Show(buffer, page, scale, PictureResolution);
}

// ---- Composing

void frmOReport::lstTopics_Change()
{
    // Read before anything else, so that a message or a file read cannot give the user time to let
    // go of the key.
    const bool shift = platform::Keyboard::AsyncShiftKey();
    try {
        const QList<QListWidgetItem*> chosen = lstTopics->selectedItems();
        if (chosen.isEmpty())
            return;
        QListWidgetItem* row = chosen.first();
        if (row->data(MarkedRole).toBool()) {
            platform::MsgBox(QStringLiteral("This Topic has already been inserted into the Report Overview."));
            return;
        }
        const int index = row->data(IndexRole).toInt();
        if (index < 0 || index >= qormod::TopicCount)
            throw platform::OutOfBoundsException(QStringLiteral("No such topic"));
        qormod::anons = qormod::Stopic(index);
        which = index;
        ofile = QString::number(qormod::StopicFile(which)) + QStringLiteral(".sov");
        const FolderItem folder = overview::OpenFolder();
        const FolderItem file = folder.IsNull() ? FolderItem() : folder.Child(ofile);
        if (file.IsNull() || !file.Exists() || file.Directory()) {
            platform::MsgBox(QStringLiteral("File Error"));
            return;
        }
        edtext = platform::Decode(platform::ReadFileBytes(file, platform::ClassFileMaxBytes),
                                  platform::Encoding::WindowsANSI);
        // Quote marks in the file are removed before retrievequotes runs, so that any it puts in
        // survive.
        edtext.remove(QLatin1Char('"'));
        edtext = qormod::retrievequotes(edtext);
        report.Append(qormod::anons, edtext, shift);
        {
            // Marked only after Append, so a topic whose file could not be read can be picked
            // again. The signals are blocked so that changing the row does not come back into this
            // handler.
            const QSignalBlocker quiet(lstTopics);
            row->setText(QStringLiteral("+ ") + qormod::anons);
            row->setData(MarkedRole, true);
        }
        Rebuild();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("lstTopics"), e);
    }
}

void frmOReport::chkHeader_Action()
{
    try {
        Rebuild();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("chkHeader"), e);
    }
}

void frmOReport::chkLogo_Action()
{
    if (firsttime)
        return;
    // Input reads the box itself; GraphicIncluded carries the choice to the next Event_Open.
    qormod::GraphicIncluded = chkLogo->isChecked();
    Rebuild();
}

void frmOReport::chkBlanks_Action() { Rebuild(); }

void frmOReport::cmdLogo_Action()
{
    try {
        // anons brings back the dialog's answer. It also holds topic names and earlier answers, so
        // it is cleared first; a leftover "cancel" would skip the Rebuild.
        qormod::anons.clear();
        platform::ShowModal(*frmGraphicSettings::instance());
        if (qormod::anons != QLatin1String("cancel"))
            Rebuild();
        if (!qormod::QorProfile->GraphicPath.isEmpty()) {
            chkLogo->setEnabled(true);
        } else {
            chkLogo->setChecked(false);
            chkLogo->setEnabled(false);
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdLogo"), e);
    }
}

void frmOReport::cmdPrinter_Action()
{
    try {
        platform::ShowModal(*frmOPrFor::instance());
        // frmOPrFor reports no result, so settings, paper and layout are taken afresh even if
        // nothing was saved. Rebuild comes last because it uses both format and OVpagesetup.
        Get_Settings();
        SetPreviewSize();
        update();
        Rebuild();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdPrinter"), e);
    }
}

void frmOReport::cmdClear_Action()
{
    try {
        report.Clear();
        pages = 1;
        page = 1;
        Rebuild();
        // Refilling the list drops the "+ " and the marks, so that the topics can be inserted
        // again.
        FillTopics();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdClear"), e);
    }
}

void frmOReport::cmdbutton_Action(int index)
{
    try {
        // Index 0 goes back, any other forward, held between 1 and pages: on page 3 of 3, forward
        // gives min(4, 3) = 3.
        page = index == 0 ? std::max(page - 1, 1) : std::min(page + 1, pages);
        Rebuild();
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdbutton"), e);
    }
}

void frmOReport::cmdPrint_Action() { MakeOview(1); }

// ---- Report.sov

void frmOReport::cmdR_Action(int index)
{
    try {
        const FolderItem folder = overview::OpenFolder();
        if (folder.IsNull())
            throw platform::NilObjectException(QStringLiteral("No overview folder is open."));
        const FolderItem file = folder.Child(QStringLiteral("Report.sov"));
        if (index == 1) {
            // An empty composition is not written, so it cannot replace an earlier Report.sov.
            if (report.rptline < 1)
                return;
            platform::WaitCursor wait;
            platform::WriteFileAtomic(file, overview::WriteReport(report.Lines()), QStringLiteral("Qor2"));
            qormod::checkdiskspace(qormod::StriptoVol(qormod::OverPath));
            lblPath->setText(QStringLiteral("Overview Folder: ") + qormod::OFolder);
            return;
        }
        // The composition is kept until there is a saved one to take its place.
        if (!file.Exists() || file.Directory()) {
            platform::MsgBox(QStringLiteral("File error: There is no overview file to load."));
            return;
        }
        platform::WaitCursor wait;
        // The file is read and parsed before Load is called, so an exception there also leaves the
        // present composition alone.
        report.Load(overview::ReadReport(platform::ReadFileBytes(file, platform::ClassFileMaxBytes)));
        Get_Settings();
        Rebuild();
        lblPath->setText(QStringLiteral("Overview Folder: ") + qormod::OFolder);
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdR"), e);
    }
}
