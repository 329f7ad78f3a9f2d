#pragma once
#include <QList>
#include <QString>

// The project's file types: a name, the file name extensions (each with its dot, joined
// by ";"), and the Mac type and creator codes. A type's name stands for it in the filter
// of an open or save dialog.
namespace FileTypes {

struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
};

// Creates and registers the five project file types, once.
void _Initialize();

const FileType& TextPlain();
const FileType& RTFfile();

// Is a type of that name registered?
bool IsRegistered(const QString& name);
// The filter of an open or save dialog offering the given types, their names joined by ";"
// (e.g. "RTFfile;text/plain (*.rtf *.asc ...)"). Registers each type first.
QString Filter(const QList<FileType>& types);

} // namespace FileTypes
