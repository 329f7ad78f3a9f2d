#include "settings/printprefs.h"
#include "platform/exceptions.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "platform/messages.h"
#include "settings/pagesetup.h"
#include "settings/qorini.h"
#include "settings/settingsfiles.h"
#include "shared/qormod.h"
#include <QCoreApplication>
#include <QMetaObject>

namespace qormod {

namespace {

const QString kSignature = QStringLiteral("Quorlane4 Print Preferences");

// A text value kept to one line and free of quotes, so it cannot shift the entries after it.
QString OneLineText(const QString& value)
{
    QString v = StripQuotes(value);
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

// The description keeps its line breaks, written as the file's own line ends.
QString Description(const QString& value)
{
    QString v = StripQuotes(value);
    v.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    v.replace(u'\n', u'\r');
    return v;
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the description: from its opening quote up to the line that ends with the closing
// quote, or to the end of the file. Line breaks come back as carriage returns.
QString ReadDescription(platform::TextInputStream& in)
{
    QString text = in.ReadLine();
    while (!(text.size() >= 2 && text.endsWith(u'"')) && !in.EndOfFile())
        text += u'\r' + in.ReadLine();
    return StripQuotes(text);
}

void ReadFormats(platform::TextInputStream& in)
{
    in.ReadLine(); // the signature
    defprintformat = WholeNumber(in.ReadLine());
    if (defprintformat < 1 || defprintformat > 6)
        defprintformat = 1;
    auto text = [&in] { return StripQuotes(in.ReadLine()); };
    auto number = [&in] { return platform::Val(in.ReadLine()); };
    auto whole = [&in] { return WholeNumber(in.ReadLine()); };
    auto flag = [&in] { return WholeNumber(in.ReadLine()) == 1; };
    for (int i = 1; i <= 6; ++i) {
        FormatName(i) = text();
        FormatComment(i) = ReadDescription(in);
        RptPaper(i) = text();
        Mar1Top(i) = number();
        Mar1Bottom(i) = number();
        Mar1Left(i) = number();
        Mar1Right(i) = number();
        Mar2Top(i) = number();
        Mar2Bottom(i) = number();
        Mar2Left(i) = number();
        Mar2Right(i) = number();
        HdrFontFirst(i) = text();
        HdrSizeFirst(i) = whole();
        HdrFont(i) = text();
        HdrSize(i) = whole();
        NameFont(i) = text();
        NameSize(i) = whole();
        RptFont(i) = text();
        RptSize(i) = whole();
        RptTopicBold(i) = flag();
        Page2a(i) = flag();
        BdrStyle(i) = text();
        BdrLine(i) = text();
    }
}

bool IsNoSetup(const QString& setup)
{
    return setup.isEmpty() || setup == QStringLiteral("\"\"");
}

// Asks for a report page set-up (Letter or Legal) while none is stored.
void PageSetupCheck()
{
    if (!IsNoSetup(QorProfile->setupstring))
        return;
    platform::MsgBox(QStringLiteral("Quorlane needs your Page Setup information ...\rPlease select a default page size for "
                          "Quorlane reports.\r\rYou should check all page size settings before printing."));
    const QString lineEnd = QStringLiteral("\n");
    for (;;) {
        if (!platform::PageSetupDialog(*PageSetup)) {
            SavePrefs();
            return;
        }
        // Only an accepted set-up goes into the settings: a refused one kept there, by QUIT or
        // by a later save, would stop the next start from asking.
        const QString paper = PaperName(*PageSetup);
        if (!paper.isEmpty()) {
            QString setup = PageSetupString(*PageSetup);
            setup.replace(lineEnd, QStringLiteral("^"));
            QorProfile->setupstring = setup;
            QorProfile->OVsetupstring = setup;
            QorProfile->CBsetupstring = setup;
            QorProfile->PaperSize = paper;
            break;
        }
        platform::MessageDialog d;
        d.icon = platform::MessageDialog::Icon::Caution;
        d.title = QStringLiteral("Quorlane - Unsupported Page Size");
        d.message = QStringLiteral("There is a problem with your printer settings.  You may have selected an "
                                   "unsupported page size.  Please select letter or legal page size.")
                    + lineEnd + lineEnd + QStringLiteral("Or, you may have no printer selected in your Chooser.")
                    + lineEnd + lineEnd
                    + QStringLiteral("Click OK to try another page size or Quit to close Quorlane and check your "
                                     "printer settings in the Chooser.");
        d.actionCaption = QStringLiteral("OK");
        d.cancelCaption = QStringLiteral("QUIT");
        d.cancelVisible = true;
        if (d.ShowModal() == platform::MessageDialog::Button::Cancel) {
            // Ends the program once the start-up is done; the settings are written first,
            // still without a set-up, so the next start asks again.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
            break;
        }
    }
    QoriniSaveItems();
    SavePrefs();
}

} // namespace

platform::FolderItem PrintPrefsFile()
{
    QString name = QorProfile->PrintPrefsFilename;
    if (name.isEmpty())
        name = QStringLiteral("QorPrefs.txt");
    if (!SEP.isEmpty() && platform::CountFields(name, SEP) >= 2)
        return platform::FolderItem(name);
    return SettingsFolder().Child(name);
}

void SetBuiltinFormats()
{
    struct Builtin {
        const char* name;
        const char* comment;
        const char* paper;
        double top1, bottom1, side1, top2, bottom2, side2;
        const char* hdrFirst;
        int hdrFirstSize;
        const char* hdr;
        int hdrSize;
        const char* nameFont;
        int nameSize;
        const char* rptFont;
        int rptSize;
        bool topicBold;
        const char* border;
    };
    static const Builtin formats[6] = {
        {"Standard", "Letter paper, Times text, bold topic titles.", "Letter", 2.5, 2, 2, 2, 2, 2, "Times", 18,
         "Times", 12, "Helvetica", 14, "Times", 12, true, "None"},
        {"Standard Legal", "Legal paper, Times text, bold topic titles.", "Legal", 2.5, 2, 2, 2, 2, 2, "Times", 18,
         "Times", 12, "Helvetica", 14, "Times", 12, true, "None"},
        {"Boxed", "Letter paper with a box around each page.", "Letter", 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, "Times", 18,
         "Times", 12, "Helvetica", 14, "Times", 12, true, "Box"},
        {"Compact", "Letter paper, small print and narrow margins.", "Letter", 1.5, 1.5, 1.5, 1.5, 1.5, 1.5,
         "Helvetica", 14, "Helvetica", 10, "Helvetica", 12, "Helvetica", 10, true, "None"},
        {"Large Print", "Letter paper, large report text.", "Letter", 2.5, 2, 2, 2, 2, 2, "Times", 20, "Times", 14,
         "Helvetica", 16, "Times", 14, true, "Top and Bottom lines"},
        {"Plain", "Letter paper, plain topic titles, no border.", "Letter", 2, 2, 2, 2, 2, 2, "Helvetica", 16,
         "Helvetica", 12, "Helvetica", 14, "Helvetica", 12, false, "None"},
    };
    defprintformat = 1;
    for (int i = 1; i <= 6; ++i) {
        const Builtin& f = formats[i - 1];
        FormatName(i) = QString::fromUtf8(f.name);
        FormatComment(i) = QString::fromUtf8(f.comment);
        RptPaper(i) = QString::fromUtf8(f.paper);
        Mar1Top(i) = f.top1;
        Mar1Bottom(i) = f.bottom1;
        Mar1Left(i) = f.side1;
        Mar1Right(i) = f.side1;
        Mar2Top(i) = f.top2;
        Mar2Bottom(i) = f.bottom2;
        Mar2Left(i) = f.side2;
        Mar2Right(i) = f.side2;
        HdrFontFirst(i) = QString::fromUtf8(f.hdrFirst);
        HdrSizeFirst(i) = f.hdrFirstSize;
        HdrFont(i) = QString::fromUtf8(f.hdr);
        HdrSize(i) = f.hdrSize;
        NameFont(i) = QString::fromUtf8(f.nameFont);
        NameSize(i) = f.nameSize;
        RptFont(i) = QString::fromUtf8(f.rptFont);
        RptSize(i) = f.rptSize;
        RptTopicBold(i) = f.topicBold;
        Page2a(i) = false;
        BdrStyle(i) = QString::fromUtf8(f.border);
        BdrLine(i) = QStringLiteral("1");
    }
}

void SavePrefs()
{
    try {
        platform::FolderItem file = PrintPrefsFile();
        RequireParentFolder(file);
        auto out = platform::TextOutputStream::Create(file, platform::Encoding::WindowsANSI, QStringLiteral("\r"));
        out->WriteLine(Addquotes(kSignature));
        out->WriteLine(QString::number(defprintformat));
        auto text = [&out](const QString& v) { out->WriteLine(Addquotes(OneLineText(v))); };
        auto number = [&out](double v) { out->WriteLine(platform::Str(v)); };
        auto whole = [&out](qint32 v) { out->WriteLine(QString::number(v)); };
        for (int i = 1; i <= 6; ++i) {
            text(FormatName(i));
            out->WriteLine(Addquotes(Description(FormatComment(i))));
            text(RptPaper(i));
            number(Mar1Top(i));
            number(Mar1Bottom(i));
            number(Mar1Left(i));
            number(Mar1Right(i));
            number(Mar2Top(i));
            number(Mar2Bottom(i));
            number(Mar2Left(i));
            number(Mar2Right(i));
            text(HdrFontFirst(i));
            whole(HdrSizeFirst(i));
            text(HdrFont(i));
            whole(HdrSize(i));
            text(NameFont(i));
            whole(NameSize(i));
            text(RptFont(i));
            whole(RptSize(i));
            out->WriteLine(Flag(RptTopicBold(i)));
            out->WriteLine(Flag(Page2a(i)));
            text(BdrStyle(i));
            text(BdrLine(i));
        }
        out->Close(kCreatorCode);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: SavePrefs"), e);
    }
}

void loadprefs()
{
    try {
        const platform::FolderItem file = PrintPrefsFile();
        if (PageSetup.IsNil())
            PageSetup = New<QPageLayout>(DefaultPageSetup());
        if (OVpagesetup.IsNil())
            OVpagesetup = New<QPageLayout>(DefaultPageSetup());
        if (CBpagesetup.IsNil())
            CBpagesetup = New<QPageLayout>(DefaultPageSetup());
        if (!file.Exists()) {
            // Without a file the program still has usable formats.
            SetBuiltinFormats();
        } else {
            auto in = platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
            ReadFormats(*in);
            in->Close();
        }
        PageSetupCheck();
        SetPrinterStrings();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: LoadPrefs"), e);
    }
}

void SetPrinterStrings()
{
    try {
        auto apply = [](Ref<QPageLayout>& setup, const QString& stored) {
            QString s = stored;
            s.replace(QStringLiteral("^"), QStringLiteral("\n"));
            SetPageSetupString(*setup, s);
        };
        apply(PageSetup, QorProfile->setupstring);
        apply(OVpagesetup, QorProfile->OVsetupstring);
        apply(CBpagesetup, QorProfile->CBsetupstring);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("QorMod: SetPrinterStrings"), e);
    }
}

} // namespace qormod
