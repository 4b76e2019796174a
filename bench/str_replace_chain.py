#!/usr/bin/env python3
"""The choice-question conversion written as a chain of Python str.replace
calls, stage by stage with the default settings, timed on the same generated
questions as choice_question_bench: the yardstick for the engine's throughput.

    python3 bench/str_replace_chain.py [MIB ...]     (default: 1 4 16)

Prints the best of three runs for each size, in MB/s of UTF-16 input.
"""
import sys
import time

MASK = (1 << 64) - 1


class Draw:
    """The benchmarks' generator: a 64-bit LCG, reduced by hand."""

    def __init__(self, seed):
        self.state = seed

    def below(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & MASK
        return (self.state >> 33) % bound


STEM_PHRASES = [
    "在企业安全生产管理中，", "根据有关法律法规的规定，", "下列关于劳动合同的说法，",
    "某公司在年度审计中发现，", "关于消防设施的日常维护，", "依照《合同法》的有关条款，",
    "在计算机网络中，", "The manager, Mr. Wang, said that ", "下列选项中①与②的关系是",
    "从业人员发现直接危及人身安全的紧急情况时，", "well-known 的意思是", "No. 5 号文件规定，",
]
STEM_ENDS = ["正确的是（ ）。", "错误的是（ ）.", "应当（ ）。", "which is right?"]
OPTION_PHRASES = [
    "组织制定并实施本单位安全生产规章制度和操作规程", "保证安全生产投入的有效实施",
    "及时、如实报告生产安全事故", "有权停止作业或者在采取可能的应急措施后撤离作业场所",
    "由用人单位承担全部责任", "the report was finished on time", "每月至少检查一次",
    "以上都不对", "传输控制协议", "依法追究刑事责任",
]
LETTERS = ["A", "B", "C", "D", "E"]


def question_text(nbytes):
    """bench/question_texts.h questionText: every unit here is one BMP character."""
    units = nbytes // 2
    out = []
    size = 0
    draw = Draw(2024)
    number = 1
    while size < units:
        parts = ["单选题 ", chr(ord("0") + number % 10), "/50\r\n"]
        for _ in range(1 + draw.below(3)):
            parts.append(STEM_PHRASES[draw.below(len(STEM_PHRASES))])
        parts.append(STEM_ENDS[draw.below(len(STEM_ENDS))])
        parts.append("\r\n")
        options = 2 + draw.below(4)
        for i in range(options):
            parts += [LETTERS[i], "\r\n", OPTION_PHRASES[draw.below(len(OPTION_PHRASES))], "\r\n"]
        parts.append("答题结果\r\n")
        parts.append("未作答\r\n" if draw.below(2) == 0 else "B\r\n")
        parts += ["正确答案：", LETTERS[draw.below(options)], "\r\n"]
        piece = "".join(parts)
        out.append(piece)
        size += len(piece)
        number += 1
    return "".join(out)[:units]


ROWS = [("A\r\n", ""), ("B\r\n", ""), ("C\r\n", ""), ("D\r\n", ""),
        ("未作答", ""), ("-\r\n", ""), ("①", "_____"), ("答题结果\r\n", "")]
SHIELD = "\ufdd0"


def convert(text):
    text = text.replace("\n", "\r\n").replace("\r", "\r\n")
    for letters in ("Ms", "Mrs", "Miss", "Mr", "No", "Dr"):
        text = text.replace(letters + ".", letters + SHIELD)
    for label in ("A、", "B、", "C、", "D、"):
        text = text.replace(label, "")
    if "。" not in text and "." not in text and "|" not in text:
        return None
    if "|" not in text and "." in text:
        text = text.replace(".", "|")
    end = text.find("|") + 1
    line_end = min((i for i in (text.find("\r", end), text.find("\n", end)) if i >= 0),
                   default=len(text))
    stem, options = text[:line_end], text[line_end:]
    for n, (find, replacement) in enumerate(ROWS, start=1):
        if n == 5:
            if find in stem:
                options = options.replace(find, replacement)
                stem = stem.replace(find, replacement)
        elif n == 6:
            if find in options:
                options = options.replace(find, replacement)
                stem = stem.replace(find, replacement)
        elif n == 7:
            stem = stem.replace(find, replacement)
            for circled in ("②", "③", "④"):
                stem = stem.replace(circled, replacement)
        elif find in options:
            options = options.replace(find, replacement)
    for find, replacement in (("\r\n", " "), ("\r", ""), ("\n", ""), ("- ", ""), ("-", "")):
        stem = stem.replace(find, replacement)
    if "\r\n" in options:
        for find, replacement in (("\n", "□"), ("\r", "□"), ("□□□□", "□"), ("□□□", "□"),
                                  ("□□", "□"), ("□□", "□"), ("□", "\r\n")):
            options = options.replace(find, replacement)
        pieces = options.split("\r\n")
        lines = []
        for i in range(1, len(pieces)):
            if pieces[i]:
                lines.append("\r\n" + (LETTERS[i - 1] + "、" if i <= 4 else "") + pieces[i])
        labelled = "".join(lines)
        probe = labelled.replace("\n", "").replace("\r", "")
        fill_cd = "C、无\r\nD、无\r\n正确答案"
        if "A、正确答案" in probe:
            labelled = labelled.replace("A、正确答案", "正确答案")
        if "B、正确答案" in probe:
            labelled = labelled.replace("B、正确答案", "正确答案")
        if "C、正确答案" in probe:
            labelled = labelled.replace("C、正确答案", fill_cd)
        if "D、正确答案" in probe:
            labelled = labelled.replace("D、正确答案", "D、无\r\n正确答案")
        if "A、" in probe and "B、" in probe and "C、" not in probe and "D、" not in probe:
            labelled = labelled.replace("正确答案", fill_cd)
        options = labelled
    stem = stem.replace(SHIELD, ".")
    options = options.replace(SHIELD, ".")
    text = (stem + "\r\n" + options).replace("\r\n\r\n", "\r\n").replace("|", ".")
    text = text.replace("C、正确答案", "C、无\r\nD、无\r\n正确答案")
    return text.replace("D、正确答案", "D、无\r\n正确答案")


def main():
    sizes = [int(a) for a in sys.argv[1:]] or [1, 4, 16]
    for mib in sizes:
        text = question_text(mib << 20)
        best = min(timed(text) for _ in range(3))
        print(f"str.replace chain, questions {mib} MiB: {best * 1000:.0f} ms, "
              f"{(mib << 20) / best / 1e6:.1f} MB/s")


def timed(text):
    start = time.perf_counter()
    convert(text)
    return time.perf_counter() - start


if __name__ == "__main__":
    main()
