#pragma once
// The page setup stored with a document (`utskriftsInstallning`), as printing and
// the export in parts need it.
#include <QPageLayout>
#include <optional>

class DocumentView;

// The stored page setup; when none is stored (or the stored text cannot be read)
// the page-setup dialog asks for one and a confirmed setup is stored. nullopt when
// the user cancelled.
std::optional<QPageLayout> StoredOrAskedPageSetup(DocumentView& fonster);
