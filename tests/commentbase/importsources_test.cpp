/*
 * Checks how class list files are found: each result pairs a row text, stripped of every .txt,
 * with the file's exact name, in an order that ignores case.
 */
#include "commentbase/importsources.h"
#include "support/support.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(ImportSources, ClassListFilesKeepTheirOwnFileNames)
{
    qortest::Sandbox sandbox;
    sandbox.write(QStringLiteral("CList/Div4.TXT"), "x");
    sandbox.write(QStringLiteral("CList/a.txt.txt"), "x");
    sandbox.write(QStringLiteral("CList/7B.txt"), "x");
    sandbox.write(QStringLiteral("CList/Hidden.txt"), "x");
    sandbox.write(QStringLiteral("CList/notes.csv"), "x");
    // A directory named like a list must be left out, as are Hidden.txt and the csv file.
    QDir().mkpath(sandbox.programPath() + QStringLiteral("/CList/Folder.txt"));
    const QList<commentbase::ClassListFile> files =
        commentbase::ClassListFiles(sandbox.program().Child(QStringLiteral("clist")));
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].row, QStringLiteral("7B"));
    EXPECT_EQ(files[1].row, QStringLiteral("a"));
    EXPECT_EQ(files[1].fileName, QStringLiteral("a.txt.txt"));
    EXPECT_EQ(files[2].row, QStringLiteral("Div4"));
    EXPECT_EQ(files[2].fileName, QStringLiteral("Div4.TXT"));
    // A missing folder gives an empty list.
    EXPECT_TRUE(commentbase::ClassListFiles(sandbox.program().Child(QStringLiteral("None"))).isEmpty());
}

} // namespace
