// Contacts.dat: read, write, read again; the second writing must equal the first.
// seeds: services/Contacts.dat
#include "fuzz_support.h"
#include "services/email/contactsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qorfuzz::Init();
    const QByteArray written = email::ComposeContacts(email::ParseContacts(qorfuzz::Bytes(data, size)));
    qorfuzz::CheckStable("Contacts.dat", written, email::ComposeContacts(email::ParseContacts(written)));
    for (const QString& e : email::ParseContacts(written)) {
        email::ContactNamePart(e);
        email::ContactAddressPart(e);
        email::RecipientAddress(e);
    }
    return 0;
}
