// Texts of the player's helpers in both languages.
#include "programs/arvendel/featuretexts.h"

namespace {

// Each row pairs a control's name with its caption. The names must match those in the program and
// are not translated; the Polish table lists the same twelve in the same order.
const TControlText EnglishCaptions[] = {
    {"Analysis1", "Analysis"},
    {"Hint1", "Hint"},
    {"Analyse1", "Analyse"},
    {"Analysegame1", "Analyse game"},
    {"Analysegame1s1", "1 s a move"},
    {"Analysegame3s1", "3 s a move"},
    {"Analysegame10s1", "10 s a move"},
    {"Evaluationgraph1", "Evaluation graph"},
    {"Wholegame1", "Whole game in the game pane"},
    {"Strength1", "Playing strength"},
    {"Fullstrength1", "Full strength"},
    {"Confirm1", "Confirm before a game is given up"},
};

const TControlText PolishCaptions[] = {
    {"Analysis1", "Analiza"},
    {"Hint1", "Podpowiedź"},
    {"Analyse1", "Analizuj"},
    {"Analysegame1", "Analizuj partię"},
    {"Analysegame1s1", "1 s na ruch"},
    {"Analysegame3s1", "3 s na ruch"},
    {"Analysegame10s1", "10 s na ruch"},
    {"Evaluationgraph1", "Wykres oceny"},
    {"Wholegame1", "Cała partia w zapisie"},
    {"Strength1", "Siła gry"},
    {"Fullstrength1", "Pełna siła"},
    {"Confirm1", "Pytaj przed porzuceniem partii"},
};

}  // namespace

// The values are matched to the fields of TFeatureTexts by position alone, so a swap of two
// strings would still compile. The spaces at the end of "Hint: " and "Level " and at the start of
// " (beginner)" belong to the texts.
const TFeatureTexts EnglishFeatureTexts = {
    EnglishCaptions,
    "Hint: ",
    "No move to suggest",
    "Analysing",
    "Evaluation graph",
    "Scoring the game's moves",
    {"Black lost on time", "White lost on time"},
    "The game is not saved. Give it up?",
    "Resign the game?",
    "Level ",
    " (beginner)",
};

// Keeps the order of the English set, also inside the pair about lost time: Black first, then
// White.
const TFeatureTexts PolishFeatureTexts = {
    PolishCaptions,
    "Podpowiedź: ",
    "Brak ruchu do podpowiedzi",
    "Analiza",
    "Wykres oceny",
    "Ocena ruchów partii",
    {"Czarne przekroczyły czas", "Białe przekroczyły czas"},
    "Partia nie jest zapisana. Porzucić ją?",
    "Poddać partię?",
    "Poziom ",
    " (początkujący)",
};
