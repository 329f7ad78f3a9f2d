/*
 * Holds one print format at a time as control values and moves it between those and the per-format
 * arrays in qormod. gt_format loads format wf through the setters, whose handlers limit the text
 * and update captions, labels and border controls; save_format writes the values back. Both work
 * on wf, so the format on show has to be stored before wf moves on. Event_Open comes first: it
 * sets wf, fills the font rows and records the state that Changed compares with.
 */
#include "printing/formateditor.h"
#include "platform/exceptions.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "shared/qormod.h"

using platform::Val;

namespace printing {

// kDefaultSizeRows holds row numbers into this list, so adding or reordering sizes means changing
// those rows too.
const QStringList FormatEditor::Sizes = {QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
                                         QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"),
                                         QStringLiteral("18"), QStringLiteral("24")};
// These texts are themselves stored in BdrStyle and looked up again by gt_format, and "None" is
// tested by name, so rewording one orphans stored formats.
const QStringList FormatEditor::BorderStyles = {QStringLiteral("None"), QStringLiteral("Box"),
                                                QStringLiteral("Top line only"), QStringLiteral("Bottom line only"),
                                                QStringLiteral("Top and Bottom lines")};
const QStringList FormatEditor::LineWidths = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                              QStringLiteral("4"), QStringLiteral("5")};

namespace {

// The size rows shown when a stored size is not offered: 24, 16, 18 and 12 points.
constexpr std::array<int, 4> kDefaultSizeRows{7, 5, 6, 3};

// The print format arrays behind the four font and size pop-ups, top line of the heading first.
std::array<platform::Array<QString>*, 4> FontArrays()
{
    // Entry k belongs to font pop-up k and pairs with entry k of SizeArrays; the two orders must
    // stay the same.
    return {&qormod::HdrFontFirst, &qormod::HdrFont, &qormod::NameFont, &qormod::RptFont};
}
std::array<platform::Array<qint32>*, 4> SizeArrays()
{
    return {&qormod::HdrSizeFirst, &qormod::HdrSize, &qormod::NameSize, &qormod::RptSize};
}

QString Caption(qint32 format, const QString& name)
{
    return QString::number(format) + QStringLiteral(". ") + name;
}

int RowIgnoringCase(const QStringList& rows, const QString& value, int current)
{
    // Without a match the pop-up keeps the row it had, so an unknown stored text never yields an
    // invalid row.
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    return current;
}

// The first lines a print preferences file begins with: this version's, and the one before.
bool IsPrefsSignature(const QString& line)
{
    QString first = line;
    first.remove(QLatin1Char('"'));
    return first.compare(QLatin1String("Quorlane4 Print Preferences"), Qt::CaseInsensitive) == 0
           || first.compare(QLatin1String("Quorlane3 Print Preferences"), Qt::CaseInsensitive) == 0;
}

} // namespace

FormatEditor::FormatEditor(QStringList installedFonts) : installed(std::move(installedFonts)) {}

void FormatEditor::SetName(const QString& text)
{
    // The field takes no more than its length.
    name = text.left(NameLength);
    txtN_TextChange();
}

void FormatEditor::SetDescription(const QString& text)
{
    description = text;
    txtC_TextChange();
}

void FormatEditor::SetLeft1(const QString& text)
{
    left1 = text;
    FirstSideChange(left1, left2, &FormatEditor::SetLeft1);
}

void FormatEditor::SetRight1(const QString& text)
{
    right1 = text;
    FirstSideChange(right1, right2, &FormatEditor::SetRight1);
}

void FormatEditor::SetTop1(const QString& text)
{
    top1 = text;
    TopBottomChange(top1, &FormatEditor::SetTop1);
}

void FormatEditor::SetBottom1(const QString& text)
{
    bottom1 = text;
    TopBottomChange(bottom1, &FormatEditor::SetBottom1);
}

void FormatEditor::SetTop2(const QString& text)
{
    top2 = text;
    TopBottomChange(top2, &FormatEditor::SetTop2);
}

void FormatEditor::SetBottom2(const QString& text)
{
    bottom2 = text;
    TopBottomChange(bottom2, &FormatEditor::SetBottom2);
}

void FormatEditor::SetBorder(int row)
{
    // Besides matching a pop-up, this leaves the line width controls as they are when the same
    // style is set again.
    if (row == border)
        return;
    border = row;
    cboBdr_Change();
}

void FormatEditor::txtN_TextChange()
{
    // The result of checkquotes is read from QQ, so an old value must be cleared first. Above 0 it
    // is taken as a position counted from 1: with 3, the first two characters and those from the
    // fourth on are kept. SetName then runs this handler again for the next quote.
    qormod::QQ = 0;
    qormod::checkquotes(name);
    if (qormod::QQ > 0)
        SetName(name.left(qormod::QQ - 1) + name.mid(qormod::QQ));
    // Slot 0 of captions belongs to no button, so a name set before the editor opens goes to
    // format 1.
    if (wf == 0)
        wf = 1;
    captions.at(wf) = Caption(wf, name);
}

void FormatEditor::txtC_TextChange()
{
    qormod::QQ = 0;
    qormod::checkquotes(description);
    if (qormod::QQ > 0)
        SetDescription(QString(description).remove(QLatin1Char('"')));
}

void FormatEditor::FirstSideChange(const QString& field, QString& label, void (FormatEditor::*set)(const QString&))
{
    // The later pages' label follows the first page's side. For "12" it first takes "12", then the
    // setter runs again with "9" and both end as "9", where the recursion stops.
    label = field;
    if (Val(field) > 9)
        (this->*set)(QStringLiteral("9"));
}

void FormatEditor::TopBottomChange(const QString& field, void (FormatEditor::*set)(const QString&))
{
    // A text such as "20" is checked here as typed and once more as "18", so the border controls
    // end up matching the corrected margin.
    TBMarginCheck();
    if (Val(field) > 18)
        (this->*set)(QStringLiteral("18"));
}

bool FormatEditor::MarginsDiffer() const
{
    // Texts are compared, not numbers: "1" and "1.0" count as different.
    return top1.compare(top2, Qt::CaseInsensitive) != 0 || bottom1.compare(bottom2, Qt::CaseInsensitive) != 0;
}

void FormatEditor::TBMarginCheck()
{
    const bool on = !MarginsDiffer();
    enabled = BorderControls{on, on, on, on, on};
}

void FormatEditor::cboBdr_Change()
{
    // While the margins differ the whole group is off, and choosing a style must not switch the
    // line width back on.
    if (!enabled.cboBdr)
        return;
    const bool line = BorderStyles.at(border) != QLatin1String("None");
    enabled.cboLine = line;
    enabled.lblLine = line;
}

void FormatEditor::Event_Open()
{
    first = true;
    wf = 0;
    for (qint32 i = 1; i <= 6; ++i)
        captions.at(i) = Caption(i, qormod::FormatName(i));
    // There is no format button to select for any other number.
    if (qormod::PrintFormat < 1 || qormod::PrintFormat > 6)
        throw platform::NilObjectException();
    // Returns at once because first is set. Storing here would write controls that are not filled
    // yet, so wf is set directly below.
    optFormat_Action(qormod::PrintFormat);
    wf = qormod::PrintFormat;
    // gt_format looks up font rows in this list, so it must be filled beforehand.
    fonts = installed;
    gt_format();
    first = false;
    // The format on show as its controls hold it, which is what a save would store.
    save_format();
    // Taken after the controls have corrected the format, so a stored margin of 20 shown as 18
    // does not by itself count as a change.
    opened = Stored();
    otherFile = false;
}

QStringList FormatEditor::Stored() const
{
    QStringList all{QString::number(qormod::defprintformat)};
    for (qint32 i = 1; i <= 6; ++i) {
        all << qormod::FormatName(i) << qormod::FormatComment(i) << qormod::RptPaper(i) << qormod::BdrStyle(i)
            << qormod::BdrLine(i) << QString::number(qormod::RptTopicBold(i)) << QString::number(qormod::Page2a(i));
        for (const double margin : {qormod::Mar1Left(i), qormod::Mar1Right(i), qormod::Mar1Top(i), qormod::Mar1Bottom(i),
                                    qormod::Mar2Left(i), qormod::Mar2Right(i), qormod::Mar2Top(i), qormod::Mar2Bottom(i)})
            all << QString::number(margin);
        for (int k = 0; k < 4; ++k)
            all << (*FontArrays().at(k))(i) << QString::number((*SizeArrays().at(k))(i));
    }
    return all;
}

bool FormatEditor::Changed()
{
    // Asking also writes the controls into the qormod arrays; Cancel is what brings the stored
    // formats back.
    save_format();
    return otherFile || Stored() != opened;
}

void FormatEditor::optFormat_Action(qint32 index)
{
    if (first)
        return;
    // Must precede the change of wf, or the old format's controls would overwrite the newly picked
    // format.
    save_format();
    wf = index;
    gt_format();
}

void FormatEditor::gt_format()
{
    isDefault = wf == qormod::defprintformat;
    SetName(qormod::FormatName(wf));
    SetDescription(qormod::FormatComment(wf));
    SetLeft1(platform::Str(qormod::Mar1Left(wf)));
    SetRight1(platform::Str(qormod::Mar1Right(wf)));
    SetTop1(platform::Str(qormod::Mar1Top(wf)));
    SetBottom1(platform::Str(qormod::Mar1Bottom(wf)));
    // SetLeft1 and SetRight1 have just put the first page's sides in these labels, so the stored
    // later-page sides have to come after them.
    left2 = platform::Str(qormod::Mar2Left(wf));
    right2 = platform::Str(qormod::Mar2Right(wf));
    SetTop2(platform::Str(qormod::Mar2Top(wf)));
    SetBottom2(platform::Str(qormod::Mar2Bottom(wf)));

    // Any stored text other than exactly "Letter" is shown as Legal, and the next save stores it
    // as Legal.
    letter = qormod::RptPaper(wf) == QLatin1String("Letter");
    legal = !letter;
    paper = letter ? QStringLiteral("Page size: Letter") : QStringLiteral("Page size: Legal");

    const auto fontArrays = FontArrays();
    const auto sizeArrays = SizeArrays();
    // A font that is not installed falls back to the first row; -1 means there are no rows at all.
    font.fill(fonts.isEmpty() ? -1 : 0);
    size = kDefaultSizeRows;
    std::array<bool, 4> found{};
    // Counts the pop-ups still without a font, so the scan ends once all four are found; the first
    // matching row wins.
    int left = 4;
    for (int row = 0; row < fonts.size() && left > 0; ++row)
        for (int k = 0; k < 4; ++k)
            if (!found.at(k) && fonts.at(row) == (*fontArrays.at(k))(wf)) {
                font.at(k) = row;
                found.at(k) = true;
                --left;
            }
    // A size not offered keeps its default row: 13 points for the first heading line shows as row
    // 7, which is 24.
    for (int row = 0; row < Sizes.size(); ++row)
        for (int k = 0; k < 4; ++k)
            if (Val(Sizes.at(row)) == (*sizeArrays.at(k))(wf))
                size.at(k) = row;

    topicBold = qormod::RptTopicBold(wf);
    // Comes after the four top and bottom margins, because the handler depends on whether they
    // left the border pop-up enabled.
    SetBorder(RowIgnoringCase(BorderStyles, qormod::BdrStyle(wf), border));
    line = RowIgnoringCase(LineWidths, qormod::BdrLine(wf), line);
}

void FormatEditor::save_format()
{
    // Only a ticked box moves the default; clearing it leaves defprintformat at its earlier
    // number.
    if (isDefault)
        qormod::defprintformat = wf;
    qormod::FormatName(wf) = name;
    qormod::FormatComment(wf) = description;
    qormod::Mar1Left(wf) = Val(left1);
    qormod::Mar1Right(wf) = Val(right1);
    qormod::Mar1Top(wf) = Val(top1);
    qormod::Mar1Bottom(wf) = Val(bottom1);
    // The later pages always take the first page's sides.
    qormod::Mar2Left(wf) = Val(left1);
    qormod::Mar2Right(wf) = Val(right1);
    qormod::Mar2Top(wf) = Val(top2);
    qormod::Mar2Bottom(wf) = Val(bottom2);
    qormod::RptPaper(wf) = letter ? QStringLiteral("Letter") : QStringLiteral("Legal");
    const auto fontArrays = FontArrays();
    const auto sizeArrays = SizeArrays();
    // With no fonts the row is -1, for which value() gives an empty name where at() would be out
    // of range.
    for (int k = 0; k < 4; ++k) {
        (*fontArrays.at(k))(wf) = fonts.value(font.at(k));
        (*sizeArrays.at(k))(wf) = static_cast<qint32>(Val(Sizes.at(size.at(k))));
    }
    qormod::RptTopicBold(wf) = topicBold;
    qormod::Page2a(wf) = page2a;
    // A border needs the same top and bottom margins on every page.
    qormod::BdrStyle(wf) = MarginsDiffer() ? QStringLiteral("None") : BorderStyles.at(border);
    qormod::BdrLine(wf) = LineWidths.at(line);
}

void FormatEditor::Save()
{
    save_format();
    qormod::SavePrefs();
}

void FormatEditor::Cancel()
{
    // Switching formats has already stored edits in the arrays, so dropping them takes a fresh
    // read of the file.
    qormod::loadprefs();
    qormod::anons = QStringLiteral("cancel");
}

void FormatEditor::PageSetup()
{
    platform::MsgBox(QStringLiteral("Unsupported page size, please select letter or legal."));
}

void FormatEditor::SaveAs(const platform::FolderItem& file)
{
    platform::WaitCursor wait;
    save_format();
    // Set before SavePrefs so that the formats go to the chosen file.
    qormod::QorProfile->PrintPrefsFilename = file.AbsolutePath();
    qormod::SavePrefs();
    otherFile = true;
    // Shows what was really stored: a border saved as "None" because the margins differ now reads
    // "None".
    gt_format();
}

bool FormatEditor::LoadOther(const platform::FolderItem& file)
{
    // A missing or empty file is refused without a message, unlike one with the wrong first line.
    if (!file.Exists() || file.Length() == 0)
        return false;
    // Stays empty when reading fails, so the signature test below also turns away unreadable
    // files.
    QString firstLine;
    try {
        auto in =
            platform::TextInputStream::Open(file, platform::Encoding::WindowsANSI, platform::SettingsFileMaxBytes);
        firstLine = in->ReadLine();
        in->Close();
    } catch (const platform::RuntimeException&) {
        // Unreadable or far too long for a settings file: not one of ours.
    }
    if (!IsPrefsSignature(firstLine)) {
        platform::MsgBox(QStringLiteral("This file is not a Quorlane Printer Setting file!"));
        return false;
    }
    platform::WaitCursor wait;
    // Changed only after the signature test, so a refused file leaves the current preferences file
    // and formats in place.
    qormod::QorProfile->PrintPrefsFilename = file.AbsolutePath();
    qormod::loadprefs();
    otherFile = true;
    // wf is unchanged, so the same format number is shown with the new file's values, replacing
    // edits not yet stored.
    gt_format();
    return true;
}

} // namespace printing
