#pragma once
// Tests and benchmarks build their fixtures directly on a document's analysis,
// as a file or an earlier session could have left it, and read it back: the
// program's own code changes it only through the document.
#include "docview/AnalysisDocument.h"
#include "docview/DocumentView.h"

struct AnalysisSetup {
    static Dokument& of(AnalysisDocument& dokument) { return dokument.dok_; }
};

inline Dokument& Analysis(AnalysisDocument& dokument)
{
    return AnalysisSetup::of(dokument);
}

inline Dokument& Analysis(DocumentView& fonster)
{
    return AnalysisSetup::of(fonster.document());
}

inline const Dokument& Analysis(const DocumentView& fonster)
{
    return fonster.document().analysis();
}
