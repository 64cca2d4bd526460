// Horvik's text preview: each character of a line of Latin and Chinese text is asked of the font
// engine as a native outline and converted into segments, as the text dialog's Preview does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/core/CodePageChars.h"
#include "platform/mfc/mfc.h"
#include "standalone/model/AcGeGlyphOutline.h"

namespace {

void BM_HorvikTextOutlines(benchmark::State& state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  LOGFONT lf{};
  lf.lfHeight = 100;
  lf.lfWeight = 400;
  lf.lfCharSet = 1;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x20;
  std::strcpy(lf.lfFaceName, "Arial");
  const std::string sample = "Wire EDM 线切割 ";  // 13 characters
  std::string text;
  for (int i = 0; i < state.range(0); ++i) text += sample;
  auto glyph = std::make_unique<CAcGeGlyphOutline>();
  for (auto _ : state) {
    int segments = 0;
    for (const CodePageChar& c : SplitCodePageChars(text, 1000)) {
      glyph->Clear();
      glyph->SetFont(lf);
      glyph->SetChar(c.lead, c.trail);
      if (glyph->LoadGlyph(&dc)) segments += glyph->GetSegmentCount();
    }
    benchmark::DoNotOptimize(segments);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 13);
}
// 39 and 390 characters.
BENCHMARK(BM_HorvikTextOutlines)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
