#pragma once

// "Toplam" as the document's totals panel and its text page show it: a
// figure of the document plus the discount as it reads at two decimals
// ("İskonto"), added in whole kuruş, so that "Toplam" less "İskonto" reads
// as "Ara Toplam". The lines' gross, or a net and a discount added before
// rounding, may stand a kuruş apart from what the two read. Pure.
//
//     plusDiscountShown(4494.82, 270.4638) == 4765.28   // 4,494.82 + 270.46

namespace vl::client {

// figure: a document figure in whole kuruş (DocumentFigures); iskonto: the
// discount, rounded here as the display formatter rounds it.
double plusDiscountShown(double figure, double iskonto);

} // namespace vl::client
