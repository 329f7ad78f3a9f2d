#pragma once
#include "platform/folderitem.h"
#include <QString>
#include <QStringList>
#include <array>

// The print format editor without its window: what its controls hold of the format on show,
// and what happens when they change. Setting a text or a pop-up runs its change handler, as
// it does in the window, so a handler that corrects its own field runs again on the
// corrected text. The window shows these values and hands every change of a control here.
namespace printing {

class FormatEditor {
public:
    // The rows of the size pop-ups, the border style pop-up and the line width pop-up.
    static const QStringList Sizes;
    static const QStringList BorderStyles;
    static const QStringList LineWidths;
    static constexpr int NameLength = 19;

    // The installed fonts, in the order the font pop-ups list them once the editor opens.
    explicit FormatEditor(QStringList installedFonts);

    // Which of the border controls are enabled: the group box, its style label and pop-up,
    // the line width label and pop-up.
    struct BorderControls {
        bool fraBorders = true;
        bool lblBdr = true;
        bool cboBdr = false;
        bool lblLine = true;
        bool cboLine = false;
    };

    // The controls' values. Pop-up values are row numbers; a font pop-up has no row until
    // the editor opens (-1).
    std::array<QString, 7> captions; // optFormat 1 to 6
    bool isDefault = false;          // chkDefault
    QString name;                    // txtN
    QString description;             // txtC, lines separated by carriage returns
    QString left1, right1, top1, bottom1, top2, bottom2;
    QString left2 = QStringLiteral("Label:");  // lbl2left
    QString right2 = QStringLiteral("Label:"); // lbl2right
    bool letter = false;                       // optPaper1A
    bool legal = false;                        // optPaper1B
    QString paper = QStringLiteral("Page Size:"); // txtpaper
    QStringList fonts;                            // rows of every ChooseFont member
    std::array<int, 4> font{-1, -1, -1, -1};      // ChooseFont 0 to 3
    std::array<int, 4> size{0, 0, 0, 0};          // Choosesize 0 to 3
    bool topicBold = false;                       // chkBold1
    bool page2a = false;                          // chkPage2A
    int border = 0;                               // cboBdr
    int line = 0;                                 // cboLine
    BorderControls enabled;

    qint32 wf = 0;      // the format on show, 0 until the editor opens
    bool first = false; // true while the editor opens

    // Changes of the controls, each running its handler.
    void SetName(const QString& text);
    void SetDescription(const QString& text);
    void SetLeft1(const QString& text);
    void SetRight1(const QString& text);
    void SetTop1(const QString& text);
    void SetBottom1(const QString& text);
    void SetTop2(const QString& text);
    void SetBottom2(const QString& text);
    // The handler runs only when the row changes, as with a pop-up.
    void SetBorder(int row);

    // Captions the format buttons and shows format qormod::PrintFormat; throws
    // NilObjectException, with the editor left half filled, when that is not 1 to 6.
    void Event_Open();
    // The user picked format index: the format on show is stored first.
    void optFormat_Action(qint32 index);
    // Shows format wf / stores the controls into format wf.
    void gt_format();
    void save_format();

    // Stores the format on show and writes the print preferences file.
    void Save();
    // Reads the print preferences file back; the opener learns of it through anons.
    void Cancel();
    // Whether leaving without saving would lose anything: a format differs from the one the
    // editor opened on (the format on show as its controls hold it), or another preferences
    // file was read or written.
    bool Changed();
    // The paper cannot be chosen here; says so.
    void PageSetup();
    // Writes the formats to file, which becomes the print preferences file.
    void SaveAs(const platform::FolderItem& file);
    // Reads file as the print preferences file when it is one; false when it was not read.
    bool LoadOther(const platform::FolderItem& file);

private:
    void txtN_TextChange();
    void txtC_TextChange();
    void FirstSideChange(const QString& field, QString& label, void (FormatEditor::*set)(const QString&));
    void TopBottomChange(const QString& field, void (FormatEditor::*set)(const QString&));
    void TBMarginCheck();
    void cboBdr_Change();
    // The first page's and later pages' top and bottom margins differ as texts.
    bool MarginsDiffer() const;
    // The six formats as stored, and the default one.
    QStringList Stored() const;

    QStringList installed;
    QStringList opened;     // Stored() as the editor opened
    bool otherFile = false; // another preferences file read or written
};

} // namespace printing
