// Functions of libraries the program loads at their first use.
#include "platform/exceptions.h"
#include "platform/library.h"
#include <archive.h>
#include <gtest/gtest.h>

TEST(LibraryFunction, GivesTheFunctionTheHeaderDeclares)
{
    // The library loaded is the one whose header the program was built with.
    EXPECT_EQ(QOR_LIBRARY_FUNCTION(QOR_LIBARCHIVE, archive_version_number)(), ARCHIVE_VERSION_NUMBER);
}

TEST(LibraryFunction, AMissingLibraryOrFunctionThrows)
{
    EXPECT_THROW(platform::LibraryFunction("libquorlane-missing.so.1", "archive_version_number"),
                 platform::RuntimeException);
    EXPECT_THROW(platform::LibraryFunction(QOR_LIBARCHIVE, "archive_missing_function"), platform::RuntimeException);
}
