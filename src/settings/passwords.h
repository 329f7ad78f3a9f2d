#pragma once
#include <QString>

// The stored password form: "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", or empty
// when no password is set. A password is never held or written in the clear.
namespace qormod {

// Iterations of every new stored value.
constexpr int kPasswordIterations = 100000;
// A stored value asking for more iterations than this never matches, so an edited
// settings file cannot make a password check run for minutes.
constexpr int kPasswordIterationCap = 1000000;

// The stored form of password, with a fresh salt; empty text gives empty text.
QString HashPassword(const QString& password);
// Does typed match stored? An empty stored value matches only empty typed text;
// a value not in the stored form never matches.
bool CheckPassword(const QString& typed, const QString& stored);
// A value read from a file in the stored form: empty and stored-form values come back
// unchanged; anything else is the older reversible form and is turned into the stored form.
QString UpgradePassword(const QString& value);

} // namespace qormod
