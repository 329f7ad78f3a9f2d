/*
 * Keeps a settings layer and a preview layer in one dialog, with the list data, the page counters
 * and the page pictures as members that the handlers share. Rows(), HeaderFields() and
 * PageHeightPoints() turn the controls into plain values, so the code that builds pages need not
 * touch a widget. RunPages() lends a builder a PageSource to draw on, and the outcome is either a
 * print job or pictures for the preview.
 */
#pragma once
// The class list print window: the open class's students sorted and ticked, printed as a
// grid of blank boxes, an ID list or a grade list of one term, previewed and printed.
#include "platform/array.h"
#include "platform/folderitem.h"
#include "platform/window.h"
#include "printing/classlist/classlists.h"
#include "printing/previewpane.h"
#include <QDialog>
#include <QImage>
#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;

namespace printing {
class PageSource;
}

// The class passes itself to SingleWindow so that the base can name this exact type. There is no
// Q_OBJECT macro, so the handlers are plain functions: connect them by function pointer or lambda,
// since SLOT() cannot find them by name.
class frmPrintClass : public QDialog, public platform::SingleWindow<frmPrintClass, true> {
public:
    // Settings layer.
    QGroupBox* fraSplit = nullptr;
    platform::Array<QCheckBox*> chkSplit{platform::Array<QCheckBox*>(1)};
    QGroupBox* FraGridSettings = nullptr;
    QComboBox* cboExtra = nullptr;
    QGroupBox* FraFont = nullptr;
    QLineEdit* txtFontSize = nullptr;
    QLineEdit* txtFontName = nullptr;
    QPushButton* cmdFont = nullptr;
    QComboBox* cboHeight = nullptr;
    QCheckBox* chkBottom = nullptr;
    QCheckBox* chkTop = nullptr;
    QGroupBox* Frapaper = nullptr;
    QPushButton* cmdSetup = nullptr;
    QLabel* txtPaper = nullptr;
    QComboBox* cboColumns = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QGroupBox* FraData = nullptr;
    platform::Array<QLineEdit*> txtCustomData{platform::Array<QLineEdit*>(6)};
    platform::Array<QLabel*> lblCustom{platform::Array<QLabel*>(6)};
    QTreeWidget* lstvisible = nullptr;
    QGroupBox* fraSort = nullptr;
    platform::Array<QRadioButton*> optSort{platform::Array<QRadioButton*>(2)};
    QCheckBox* chkIndent = nullptr;
    QLabel* lblNumber = nullptr;
    QPushButton* cmdMixed = nullptr;
    platform::Array<QPushButton*> cmdSelect{platform::Array<QPushButton*>(1)};
    QGroupBox* FraMode = nullptr;
    platform::Array<QRadioButton*> OptMode{platform::Array<QRadioButton*>(1)};
    QGroupBox* fraGradeSettings = nullptr;
    QComboBox* cboTerm = nullptr;
    QCheckBox* chkIncludeEffort = nullptr;
    QPushButton* cmdClear = nullptr;
    QTreeWidget* LstSubjects = nullptr;
    QLabel* lblGradesInfo = nullptr;
    // Preview layer.
    QGroupBox* fraPreview = nullptr;
    platform::Array<QPushButton*> cmdNextPage{platform::Array<QPushButton*>(1)};
    QLabel* lblpageno = nullptr;
    QScrollBar* vScroll = nullptr;
    QScrollBar* hScroll = nullptr;
    QLineEdit* txtscale = nullptr;
    QLabel* lblscale = nullptr;
    QWidget* LittleArrows1 = nullptr;
    QWidget* Placard1 = nullptr;
    platform::Array<QPushButton*> cmdClosePreview11{platform::Array<QPushButton*>(1)};
    PreviewCanvas* Canvas1 = nullptr;
    QLabel* lblMSG = nullptr;

    // Working state.
    qint32 ColNumber = 0;
    qint32 RowHeight = 0;
    bool Firsttime = false;
    bool Split = false;
    QList<classlist::SortEntry> sortlist;
    QStringList sortgrades;
    QString gr;
    qint32 numrec = 0;
    platform::Array<Stugrades> records{platform::Array<Stugrades>(0)}; // the grade list's own copy
    bool ShowID = false;
    // Starts at 0, which no picture matches: with page n at index n - 1, page 1 reads buffer[0],
    // while 0 would ask for index -1.
    qint32 page = 0;
    qint32 pages = 0;
    double scale = 0;
    QList<QImage> buffer; // page n at index n - 1
    QString PaperSize;
    static constexpr double PictureResolution = 2.0;

    void Event_Open();
    bool Event_KeyDown(const QString& key);

    // Options.
    void chkSplit_Action();
    void cmdFont_Action();
    void cmdSetup_Action();
    void cmdPrint_Action();
    void cmdExit_Action();
    // One handler serves the whole button array and index tells which button was pressed; the same
    // holds for the other handlers that take an index.
    void optSort_Action(int index);
    void chkIndent_Action();
    void cmdMixed_Action();
    void cmdSelect_Action(int index);
    void OptMode_Action(int index);
    void cboTerm_Change();
    void chkIncludeEffort_Action();
    void cmdClear_Action();
    void LstSubjects_CellAction();
    void ShowFraGridSettings(bool show);
    void ShowFraGradeSettings(bool show);

    // Preview.
    void cmdNextPage_Action(int index);
    void vScroll_ValueChanged();
    void hScroll_ValueChanged();
    void LittleArrows1_Up();
    void LittleArrows1_Down();
    void cmdClosePreview11_Action(int index);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();
    void Canvas1_Paint();

    // Lists and pages.
    void SurnameSort();
    void FirstnameSort();
    void SendToVisibleList();
    void LoadRecordDB(const platform::FolderItem& file);
    void MakeList(int mode);
    void MakeGradesList(int mode);
    void print();
    void SetPreviewSize();
    // Names a Letter or Legal paper in PaperSize and the two paper labels.
    void ShowPaper(const QString& paper);
    void PgNo();

    // What the builders are given, read from the controls.
    QList<classlist::ListRow> Rows() const;
    classlist::Header HeaderFields() const;
    int PageHeightPoints() const;

protected:
    // Escape reaches a QDialog through reject() and the title bar's close button through
    // closeEvent(), so a rule about leaving the window has to hold in both.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The constructor and destructor are private, so outside code cannot declare a second window
    // or delete one through this type; the friendship lets the base reach them.
    friend class platform::SingleWindow<frmPrintClass, true>;
    frmPrintClass();
    ~frmPrintClass() override;
    void CreateControls();
    void Resort();
    void TickAll(bool select);
    void EightSubjectCheck();
    void PreviewRun();
    void PrinterRun();
    // Taken by value at little cost: QList and QImage are implicitly shared, so no pixels are
    // copied, and changing the list inside leaves the caller's untouched.
    void ShowPages(QList<QImage> pictures);
    // Lays the list out with make: printed (mode 1) or as the preview's pictures.
    void RunPages(int mode, int pageHeight, const std::function<int(printing::PageSource&)>& make);
    // Owned here and, as a member, destroyed before the QDialog base deletes its child widgets, so
    // child widgets the pane works with still exist while it is torn down.
    std::unique_ptr<printing::PreviewPane> pane;
    bool splitShown = false; // the multi-grade options showed before the preview
};
