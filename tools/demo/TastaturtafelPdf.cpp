/*
 * Writes the printable keyboard chart as a PDF. It makes the documentation folder, opens an A4
 * landscape PDF with 15 mm margins, and paints one page for each preset layout.
 * TastaturtafelAuslegen lays out each chart, and TastaturtafelMalen paints it under a scale that
 * fits the chart into the page's printable rectangle.
 */
#include "TastaturtafelPdf.h"

#include "driving/keys/Tastaturtafel.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <system_error>

namespace tavo::demo {

std::filesystem::path TastaturtafelPdfDatei(const std::filesystem::path& programm) {
    return programm / "dokumentation" / "tastaturbelegung.pdf";
}

bool TastaturtafelPdfSchreiben(const std::filesystem::path& programm) {
    const std::filesystem::path datei = TastaturtafelPdfDatei(programm);
    std::error_code fehler;
    // When the folder cannot be made, this returns false before any PDF is opened.
    std::filesystem::create_directories(datei.parent_path(), fehler);
    if (fehler)
        return false;
    QPdfWriter pdf(QString::fromStdString(datei.string()));
    pdf.setTitle(QStringLiteral("Tavo - Tastaturbelegung"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                  QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&pdf))
        return false;
    // The chart keeps its proportions, as large as the page allows; it is drawn as lines and text, so it
    // prints sharp at any size.
    const QRect seite = pdf.pageLayout().paintRectPixels(pdf.resolution());
    for (int auslegung = 0; auslegung < AuslegungAnzahl; ++auslegung) {
        if (auslegung > 0)
            pdf.newPage();
        const Tastaturtafel tafel = TastaturtafelAuslegen(Auslegungen[std::size_t(auslegung)], auslegung);
        // The smaller of the two ratios fits the chart both ways. For example, a 3000 by 2000
        // pixel page and a 1000 by 500 chart give min(3, 4) = 3.
        const double massstab = std::min(double(seite.width()) / tafel.groesse.width(),
                                         double(seite.height()) / tafel.groesse.height());
        // Saving and restoring starts each page from the unscaled painter, so the scales of
        // earlier pages do not multiply.
        maler.save();
        maler.scale(massstab, massstab);
        TastaturtafelMalen(maler, tafel);
        maler.restore();
    }
    // Whether painting could be finished is the function's result.
    return maler.end();
}

} // namespace tavo::demo
