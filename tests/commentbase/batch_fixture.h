#pragma once
// The batch import's data tree in a sandboxed program folder: classes 5A and 6B with their
// comment bases, class 6B open.
#include "shared/qormod.h"
#include "support/support.h"

inline void UseBatchTree(const qortest::Sandbox& sb)
{
    qormod::ResetState();
    qormod::SEP = QStringLiteral("/");
    qormod::BULLET = QString(QChar(0x00B7));
    qormod::QorPath = sb.programPath() + QLatin1Char('/');
    qormod::ClassPath = qormod::QorPath + QStringLiteral("Classes");
    qormod::CommentsPath = qormod::QorPath + QStringLiteral("Comments");
    qormod::DefClassPath = qormod::ClassPath;
    qormod::DefCommentsPath = qormod::CommentsPath;
    qormod::QorClass = QStringLiteral("6B");
    sb.copyFixture(QStringLiteral("commentbase/batch/Classes"), QStringLiteral("Classes"));
    sb.copyFixture(QStringLiteral("commentbase/batch/Comments"), QStringLiteral("Comments"));
}
