// SPDX-License-Identifier: GPL-3.0-or-later
// Every conversion of 24-bit rows the processor runs gives the pixels a
// byte-by-byte reading gives, for every width around the vector steps (4 and
// 16 pixels), and reads nothing past the 16 bytes after the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/aleatoire.h"
#include "files/decodeur_bmp.h"

namespace {

TEST(ConversionBmp, VingtQuatreBitsCommeOctetParOctet)
{
    const std::vector<TConversion24> conversions = conversions_24_bits();
    ASSERT_FALSE(conversions.empty());
    TAleatoire g(17);
    for (std::int32_t n = 0; n <= 70; ++n) {
        SCOPED_TRACE(n);
        // Exactly the row and its 16 bytes: a read beyond is caught by the
        // sanitizers.
        const std::size_t taille = 3 * static_cast<std::size_t>(n) + 16;
        std::unique_ptr<std::uint8_t[]> ligne(new std::uint8_t[taille]);
        for (std::size_t i = 0; i < taille; ++i)
            ligne[i] = static_cast<std::uint8_t>(g.Random(256));
        std::vector<std::uint32_t> attendu(n);
        for (std::int32_t x = 0; x < n; ++x)
            attendu[x] = 0xFF000000u | ligne[3 * x + 2] << 16 | ligne[3 * x + 1] << 8 | ligne[3 * x];
        for (std::size_t k = 0; k < conversions.size(); ++k) {
            std::vector<std::uint32_t> obtenu(n + 1, 0x12345678u);
            conversions[k](ligne.get(), obtenu.data(), n);
            EXPECT_EQ(std::vector<std::uint32_t>(obtenu.begin(), obtenu.begin() + n), attendu) << "conversion " << k;
            EXPECT_EQ(obtenu[n], 0x12345678u) << "conversion " << k << " wrote past the row";
        }
    }
}

}  // namespace
