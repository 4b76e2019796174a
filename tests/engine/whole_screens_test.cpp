// Whole-screenshot texts of apps, web question banks and exam papers that no
// rule was written from (screens/, with what a student wants beside each):
// each comes out as wanted, or its caption says what to check; none is wrong
// under success. The texts that come out as wanted stay so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/conversion.h"
#include "tests/engine/question_text.h"
#include "tests/engine/u16.h"

namespace quiztidy {
namespace {

using testing::readable;

struct WholeScreen {
  const char* name;
  std::u16string_view clipboard;  // LF line ends, as the folder holds it
  std::u16string_view wanted;     // LF between its lines
};

constexpr WholeScreen kScreens[] = {
#include "whole_screens.inc"
};

// The texts that come out exactly as wanted today.
constexpr std::string_view kRight[] = {
    "u01_driving_judgment_fog",
    "u02_driving_sign_badges_8_0",
    "u03_gongkao_yanyu_review",
    "u04_gongkao_percent_grid",
    "u05_shiyedanwei_judge_score",
    "u06_jiaozi_fenxi_badges",
    "u07_yixue_a1_five_options",
    "u09_kuaiji_multi_score_sprint",
    "u10_kuaiji_judge_dui_cuo",
    "u12_k12_abs_x_answer_heading",
    "u14_web_tiku_email_at",
    "u15_java_override_watermark",
    "u16_paper_grade7_math_three",
    "u20_photo_paper_biology_watermark",
    "u21_english_trivia_single_choice",
    "u25_review_list_three_mistakes",
    "u26_correct_tag_beside_option",
    "u27_ticks_only_multi_wrapped_option",
    "u29_enclosed_letters_copyright_c",
    "u30_paren_5_for_c",
    "u31_picture_options_badges_only",
    "u32_clock_time_options_badges",
    "u33_option_zhengque_four_options",
    "u34_option_shoucang_like_button",
    "u36_chuangguan_timer_multi",
    "u37_erjian_sprint_score_after_number",
    "u38_tag_and_stem_one_line",
    "u39_signal_glyphs_bare_battery",
    "u40_nurse_xueyuan_answer_heading_alone",
    "u41_yaoshi_best_choice_cankaojieshi",
    "u42_jiaozi_mingshi_jiexi",
    "u45_computer_shortcut_one_row_dunhao",
    "u46_faokao_budingxiang_kaodian",
    "u47_yijian_compound_interest_numbers",
    "u50_kids_science_daduile_after_option",
    "u52_kaoyan_reading_wrapped_options",
    "v07_kemu4_judge_tick",
    "v09_jiaozhao_tick_cross_badges",
    "v10_bank_number_series",
    "v12_xiaofang_units_mpa",
    "v13_anquanyuan_judge_symbols",
    "v14_putonghua_pinyin_two",
    "v16_zhuanshengben_formulas_two",
    "v23_erjian_answer_and_explanation_one_line",
    "v25_zaojia_interest_b_as_8",
    "v33_yinhang_congye_keypoint_first",
    "v36_diangong_notice_under_stem",
    "w01_ruankao_subnet",
    "w02_qihuo_margin",
    "w03_jingjishi_multi",
    "w04_sanji_tablet_tick",
    "w22_nutrition_six_options",
    "y13_railway_rules_tick_for_a",
};

std::u16string withLineEnds(std::u16string_view text, std::u16string_view end) {
  std::u16string out;
  for (const char16_t unit : text) {
    if (unit == u'\n') {
      out.append(end);
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

std::size_t findingCount(const ConversionResult& result) {
  std::size_t count = 0;
  for (const std::vector<Finding>& question : result.findings) count += question.size();
  return count;
}

TEST(WholeScreens, AsWantedOrSaysWhatToCheck) {
  ASSERT_GE(std::size(kScreens), 40u);
  for (const WholeScreen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const std::u16string wanted = withLineEnds(screen.wanted, u"\r\n");
    const ConversionResult result = convertChoiceQuestion(screen.clipboard, ConversionSettings{});
    // A conversion that stops says so with its message, and gives nothing as a result.
    const bool stopped = result.outcome != ConversionOutcome::Converted;
    EXPECT_TRUE(result.outputText == wanted || findingCount(result) > 0 || stopped)
        << "wrong under success:\n  " << readable(result.outputText) << "\nwanted\n  "
        << readable(wanted);
    // Neither a final line break nor CRLF line ends change the result.
    const std::u16string crlf = withLineEnds(screen.clipboard, u"\r\n");
    for (const std::u16string& other : {std::u16string(screen.clipboard) + u"\n", crlf}) {
      const ConversionResult again = convertChoiceQuestion(other, ConversionSettings{});
      EXPECT_EQ(again.outputText, result.outputText);
      EXPECT_EQ(again.findings, result.findings);
    }
    const bool listedRight = std::ranges::find(kRight, std::string_view(screen.name)) != std::end(kRight);
    if (listedRight) {
      EXPECT_TRUE(result.outputText == wanted) << readable(result.outputText);
    }
  }
}

}  // namespace
}  // namespace quiztidy
