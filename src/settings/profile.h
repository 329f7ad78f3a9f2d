#pragma once
#include <QString>

// The user's settings as held in Qor.ini. A plain record: every field starts
// empty, 0 or false; QoriniGetItems fills it from the file or with first-run values.
class profile {
public:
    QString FontName;
    qint32 FontSize = 0;
    QString PaperSize;
    double DefaultZoom = 0;
    QString GraphicJust;
    qint32 GraphicHeight = 0;
    QString PrintPrefsFilename;
    QString ClassListDisplay;
    QString FontName0;
    qint32 FontSize0 = 0;
    QString FontName1;
    QString FontName2;
    qint32 FontSize1 = 0;
    qint32 FontSize2 = 0;
    double Margins0 = 0;
    double Margins1 = 0;
    double Margins2 = 0;
    double Margins3 = 0;
    QString Paper;
    QString FontNameDef;
    qint32 FontSizeDef = 0;
    QString GraphicPath;
    QString district;
    bool SplitGradesDisplay = false;
    QString SchoolCode;
    QString PW; // master password, stored (salted) form only; empty = none
    QString MailName;
    QString MailFrom;
    QString MailServer;
    QString MAPIwinsock;
    QString setupstring;
    QString OVsetupstring;
    QString CBsetupstring;
    bool AutoCorrect = false;
    qint32 AlderbrookSchoolID = 0;
    bool BackupsEnabled = false;
    qint32 defPort = 0;
    bool AutoUpdateCheck = false;
};
