// A comment base or overview folder imported over one of the same name is copied in under a
// working name first: killed at any point, the next start leaves the old folder or the new one,
// whole, and nothing of the program's beside it; a teacher's own folder is never touched.
#include "commentbase/importops.h"
#include "platform/folderitem.h"
#include "shared/qormod.h"
#include "support/support.h"
#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using platform::FolderItem;

namespace {

TEST(ImportKill, AKillAtAnyRenameLeavesTheOldFolderOrTheNewOneAfterTheNextStart)
{
    qortest::Sandbox sb;
    qormod::ResetState();
    const QString stick = sb.programPath() + QStringLiteral("/../Stick");
    sb.copyFixture(QStringLiteral("commentbase/Grade 4"), QStringLiteral("../Stick/Comments/Grade 4"));
    sb.write(QStringLiteral("../Stick/Overview/Spring/OList.sov"), "new list");
    sb.write(QStringLiteral("../Stick/Overview/Spring/1.sov"), "new topic");
    topicstxt::Index index;
    ASSERT_EQ(commentbase::ReadSourceIndex(FolderItem(stick + QStringLiteral("/Comments/Grade 4/Topics.txt")), index),
              QString());

    struct Import {
        const char* what;
        QString folder; // the data folder, from the program folder
        QString name;
        std::function<QString(const FolderItem& folder)> run;
    };
    const std::vector<Import> imports{
        {"comment base", QStringLiteral("Comments"), QStringLiteral("Grade 4"),
         [&](const FolderItem& folder) {
             return commentbase::ImportCommentBase(FolderItem(stick + QStringLiteral("/Comments/Grade 4")), index, false,
                                                   folder, QStringLiteral("Grade 4"));
         }},
        {"overview folder", QStringLiteral("Overview"), QStringLiteral("Spring"),
         [&](const FolderItem& folder) {
             return commentbase::ImportOverview(FolderItem(stick + QStringLiteral("/Overview/Spring")), folder,
                                                QStringLiteral("Spring"));
         }},
    };
    for (const Import& import : imports) {
        const QString folder = sb.programPath() + QLatin1Char('/') + import.folder;
        const QString target = folder + QLatin1Char('/') + import.name;
        const QStringList imported = qortest::Entries(stick + QLatin1Char('/') + import.folder + QLatin1Char('/') + import.name);
        // A teacher's own hidden folder, named as the copies once were.
        const QString mine = QLatin1Char('.') + import.name + QStringLiteral("-new1");
        // "old" or "new" when the data folder holds that folder whole beside the teacher's and
        // nothing else once the start-up sweep has run, "new" only with the old one whole in the
        // Trash; otherwise what it holds. The Trash is emptied for the next try.
        const auto afterNextStart = [&]() -> QString {
            platform::RemoveLeftovers(sb.program());
            const QStringList all = qortest::Entries(folder);
            const bool oldKept = qortest::readAll(sb.trashPath() + QStringLiteral("/files/") + import.name +
                                                  QStringLiteral("/old.txt")) == "old";
            platform::RemoveTree(FolderItem(sb.trashPath()));
            if (all != QStringList({mine, import.name}) ||
                qortest::readAll(folder + QLatin1Char('/') + mine + QStringLiteral("/mine.txt")) != "mine")
                return import.folder + QStringLiteral(": ") + all.join(QStringLiteral(", "));
            const QStringList files = qortest::Entries(target);
            if (files == QStringList{QStringLiteral("old.txt")})
                return QStringLiteral("old");
            if (files == imported)
                return oldKept ? QStringLiteral("new") : QStringLiteral("new, the old one lost");
            return QStringLiteral("files: ") + files.join(QStringLiteral(", "));
        };
        for (const bool noSwap : {false, true}) {
            SCOPED_TRACE(std::string(import.what) + (noSwap ? ", file system without a swap" : ""));
            QStringList seen;
            for (int step = 0; step < 6; ++step) {
                platform::RemoveTree(FolderItem(folder));
                sb.write(import.folder + QLatin1Char('/') + import.name + QStringLiteral("/old.txt"), "old");
                sb.write(import.folder + QLatin1Char('/') + mine + QStringLiteral("/mine.txt"), "mine");
                const bool killed = qortest::KilledBeforeRename(step, [&] { import.run(FolderItem(folder)); }, noSwap);
                seen << afterNextStart();
                if (!killed)
                    break;
            }
            // Killed before each rename in turn, then run to the end.
            EXPECT_EQ(seen.join(QStringLiteral(" / ")).toStdString(),
                      noSwap ? "old / old / old / old / new / new" : "old / old / new / new");
        }
    }
    qormod::ResetState();
}

} // namespace
