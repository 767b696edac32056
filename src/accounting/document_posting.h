#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounting/entry_writer.h"

namespace vyr::data {
class FEXAPUNTES;
}

namespace vyr::accounting {

// The current line of an extra movement as its posting takes it: the
// account and the amount signed by DH.
EntryLine extraLine(data::FEXAPUNTES& lines);

// The entries one document can post and the journal tell apart: its own
// entry and the entries "1" to "9" of the one-character entry part MULTI.
inline constexpr int kMaxAsientosDocumento = 10;

// The posting object: rebuilds the journal entry of a stored document from
// the document's own tables and hands it to the entry writer, with no
// window involved. The single-document operations post the document at the
// current record of its table (issued invoices 4, received invoices 14,
// extra movements 7, bank movements 9 with the banks table 1 on the
// movement's bank unless it is a remittance); the passes post every
// document of a kind, reporting progress into the wait window their caller
// opened. They ask nothing and take no lock; a document without lines only
// loses its previous entry.
//
// Invoices and bank movements need the operations of their subsystems
// (PostingServices); while those are missing their posting tells the user
// the kind is not available in this build and writes nothing.
class REGENERAASIENTOS : public ASIENTOS {
public:
    // Over the registry's journal and texts table.
    REGENERAASIENTOS();
    // Over other tables (not owned).
    REGENERAASIENTOS(data::FDIARIO& journal, data::FDIARIOTXT& texts);

    void UNAEMITIDA();
    void UNARECIBIDA();
    void UNEXTRA();
    // The current extra movement with the lines given, as read from its
    // lines table (extraLine): a writer that has just appended them posts
    // without seeking them back. A movement numbered where postedFrom found
    // nothing (`unposted`) has no previous entry to look for either.
    void UNEXTRA(std::vector<EntryLine> entryLines, bool unposted);
    // Whether the journal or its texts hold rows of documents of kind `type`
    // numbered `number` or above.
    bool postedFrom(std::string_view type, double number);
    void UNMOVBANCO();
    // The entry's previous journal rows and text rows, for the next GRABA.
    void LEEANTIGUO(std::string_view type, double number, std::string_view multiCode = " ");

    void TODOSEMITIDAS();
    void TODOSRECIBIDAS();
    void TODOSEXTRAS();
    void TODOSBANCOS();

    // Regenerates the whole journal from the documents into a journal built
    // beside the company's, which is then swapped in whole: every entry
    // whose document kept its date, kind, number and MULTI gets back its
    // former number and day position (CLAVE), and every row its record mark
    // (MARCA). The texts table is kept, so the writer finds the stored line
    // texts. Entries of kinds not available in this build are carried over
    // as they stand. Opens its own wait window. Needs the user's edit right
    // and the company write lock (told and false when refused); the callers
    // close every table and open them exclusively around it.
    bool TODOSSC();
    // TODOSSC, then CIERRA.
    bool TODOS();

    const std::vector<OldJournalRow>& anteriores() const { return AANTERIORES; }
    const std::vector<EntryText>& textosAnteriores() const { return ATEXTOS; }

private:
    void postInvoice(char kind);
    void postAllInvoices(char kind);
    void writeDocument(std::string_view type, double number, runtime::Date date,
                       std::string_view entryType, std::string_view sourceKey,
                       std::vector<EntryLine>& entryLines, std::string_view multiCode = " ");

    std::vector<OldJournalRow> AANTERIORES;
    std::vector<EntryText> ATEXTOS;
};

}  // namespace vyr::accounting
