#pragma once
// The label job's printer and its start on the preview component, shared by the designer's
// buttons and zettora-print: the printer as the designer opens it, the sheet's paper given to it,
// and the job (or the outline page) set on the component with its page procedure.
#include "label/PageRenderer.h"
#include "label/SheetPaper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class TCsvRecordList;
class TCustomplPrev;
class TplSetPrinter;

namespace label {

// The printer settings the designer was laid out with, in the component's stored form: the
// office printer it was laid out on, portrait A4 from the automatic tray at 600 dots per inch.
QByteArray designedPrinterData();

// DataFolder + "Zetrax.plv": the printer choice.
QString printerFilePath();

// The printer as the designer opens it: the stored choice when there is one (what a damaged file
// lost is told once, in a message), else the default printer, portrait.
void openPrinter(TplSetPrinter &printer, QObject *parent = nullptr);

// Gives the printer the paper of a postcard sheet (its paper number, portrait); an A4 sheet
// leaves the printer's paper as it is. False after a warning (the printer and the paper) when
// the printer has no such paper.
bool giveSheetPaper(TplSetPrinter &printer, labelsheets::Paper paper, QObject *parent = nullptr);

// False after a warning (the settings file and the label size it gives) when the job's sheet has
// no room for labels of the smallest size: printing would stack every label at its corner.
bool sheetHoldsLabels(const LabelJob &job, QObject *parent = nullptr);

// Every file a job reads (the CSV file, the settings, the printer file, the user's sheets, the
// program's sheet list and postal table): a PDF may not be written over any of them.
QStringList jobInputFiles();

// False after a warning when `records` gives no label to print: the file has no records, or
// its copies column gives every record 0 copies or fewer (the file and the column are named).
bool hasLabels(const TCsvRecordList &records, const LabelJob &job, QObject *parent = nullptr);

// False after a warning (the file, the first line and its copies) when a record asks for more
// copies than the check allows (labelcheck::MaxSensibleCopies), or the labels would need more
// pages than a job can count: printing refuses what the check refuses.
bool copiesWithinRange(const TCsvRecordList &records, const LabelJob &job,
                       QObject *parent = nullptr);

// False after a warning (the table's file and the reason) when the job prints a customer
// barcode and the postal table cannot be read: the labels would go out without their bars.
bool barcodeTableReadable(const LabelJob &job, QObject *parent = nullptr);

// Sets the label job on `prev` (whose printer settings component prints it): the job's inputs,
// which a PDF may not be written over, the title, the pages and the page procedure. False after
// the warning when there are no labels to print (hasLabels), a record's copies are refused
// (copiesWithinRange), the barcode's table cannot be read (barcodeTableReadable) or the printer
// lacks the sheet's paper.
bool prepareLabelJob(TCustomplPrev &prev, std::shared_ptr<const PageRenderer> renderer,
                     const TCsvRecordList &records, RecordColumn column = {},
                     QObject *parent = nullptr);

// Sets the outline page on `prev`; false after the warning when the printer lacks the paper.
bool prepareOutlineJob(TCustomplPrev &prev, std::shared_ptr<const PageRenderer> renderer,
                       QObject *parent = nullptr);

} // namespace label
