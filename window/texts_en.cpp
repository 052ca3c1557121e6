// English texts of the window.
#include "engine/variant.h"
#include "window/texts.h"

namespace {

// Supplies the English wording of the main window and the editor windows as constant tables. Rows
// pair a control's object name with its text, and the arrays stay private to this source file.
// EnglishTexts and EnglishEditorTexts expose them as spans, which only view the arrays; that is
// sound because both have static storage. Callers reach the two structs through TextsOf(1) and
// EditorTextsOf(1). The first string of a row is a key and must match the control's name letter
// for letter, as in hink1 for "Think"; only the second string is wording.
const TControlText Captions[] = {
    {"Game1", "Game"},
    {"New1", "New"},
    {"Deactivate1", "Deactivate"},
    {"hink1", "Think"},
    {"Undomove1", "Undo move"},
    {"Redomove1", "Redo move"},
    {"Undoallmoves1", "Undo all moves"},
    {"Redoallmoves1", "Redo all moves"},
    {"Resign1", "Resign"},
    {"CopyFEN1", "Copy FEN"},
    {"PasteFEN1", "Paste FEN"},
    {"Quit1", "Quit"},
    {"iming1", "Timing"},
    {"Depth1", "Depth"},
    {"Permove1", "Time per move"},
    {"Pergame1", "Time per game"},
    {"Viev1", "Viev"},
    {"Invert1", "Invert"},
    {"Colors1", "Colors"},
    {"Lauouts1", "Layouts"},
    {"Settings1", "Settings"},
    {"Playername1", "Player name"},
    {"Language1", "Language"},
    {"Bookstyle1", "Book style"},
    {"Playingstyle1", "Playing style"},
    {"Savecurrent1", "Save current"},
    {"Restoreoriginal1", "Restore original"},
    {"ools1", "Tools"},
    {"BookEditor1", "Book editor"},
    {"EvalEditor1", "Eval editor"},
    {"SearchEditor1", "Search editor"},
    {"Dumptree1", "Dump tree"},
    {"Lightsquared1", "Light squares"},
    {"Darksquares1", "Dark squares"},
    {"Whitepieces1", "White pieces"},
    {"Blackpieces1", "Black pieces"},
    {"Boardbackground1", "Board Background"},
    {"Lightfont1", "Light font"},
    {"Darkfont1", "Dark font"},
    {"Windowfont1", "Window font"},
    {"Windowbackground1", "Window background"},
    {"Yellowwater1", "Yellow water"},
    {"Glacier1", "Glacier"},
    {"Wood1", "Wood"},
    {"Subdued1", "Subdued"},
    {"Objective1", "Objective"},
    {"Pessimist1", "Pessimist"},
    {"Smart1", "Smart"},
    {"Bookoff1", "Book off"},
    {"Normal1", "Normal"},
    {"Broad1", "Broad"},
    {"Solid1", "Solid"},
    {"Hypermodern1", "Hypermodern"},
    {"Fighter1", "Fighter"},
    {"Gambit1", "Gambit"},
    {"Unusual1", "Unusual"},
    {"Help1", "Help"},
    {"Keyboardshortcuts1", "Keyboard shortcuts"},
    {"About1", "About"},
};

// Keyed by toolbar button, so a hint is worded separately from the menu caption for a similar
// action: StopButt reads "Deactivate engine" where the menu's Deactivate1 reads "Deactivate". A
// rewording meant for both has to be made in both tables.
const TControlText Hints[] = {
    {"NewGameButt", "New game"},
    {"InvertButt", "Turn board"},
    {"StopButt", "Deactivate engine"},
    {"BackAllButt", "Undo all moves"},
    {"BackButt", "Undo move"},
    {"FwdButt", "Redo move"},
    {"FwdAllButt", "Redo all moves"},
    {"ThinkButt", "Compute"},
    {"EvalButt", "Evaluation details"},
    {"BookButt", "Book editor"},
    {"AnalyzeButt", "Show/hide analysis"},
    {"StatButt", " Search statistics"},
    {"InfoButt", "About"},
    {"QuitButt", "Quit"},
};

}  // namespace

// Initialised by position, so the values must follow the member order of TLanguageTexts; Captions
// and Hints have the same type, and the compiler would accept them swapped. The inner lists are
// indexed: GoToEndText is 3 and picks "Go to end", and Resigns[0] is Black. A lost comma between
// two strings would join them, shift the later ones down and leave the last pointer null.
// ARVENDEL_NAME has to be a string literal, since it is joined to the About text after it. The
// extern declaration in texts.h gives this const object external linkage.
const TLanguageTexts EnglishTexts = {
    Captions,
    Hints,
    true,
    "White",
    "Black",
    {"Draw\r\nby repetition", "Draw\r\n50 move rule", "Draw\r\ninsufficient material", "Checkmate!",
     "Stalemate!"},
    "Saving book...",
    {"Book saved", "Taking back", "Replaying", "Go to end", "Go to start"},
    ARVENDEL_NAME
    "\r\n\r\nA chess program with its own engine: alpha-beta search with a "
    "transposition table, an opening book and a hand-tuned evaluation.\r\n\r\n"
    "Written by the Arvendel developers.",
    "Promote to",
    "Cancel",
    "FEN refused: ",
    {"Black resigns", "White resigns"},
};

namespace {

// The first row is keyed by the form's own name and gives the window caption. The same wording
// also stands in Captions under BookEditor1 and in Hints under BookButt, so renaming the window
// takes three edits.
const TControlText BookEditorTexts[] = {
    {"BookEditor", "Book editor"},
    {"Options1", "Options"},
    {"Button1", "Frequency = 10"},
    {"FeedFromBoard1", "Feed from board"},
    {"Savenow1", "Save now"},
    {"Edit1", "Edit"},
    {"Mainbook1", "Main book"},
    {"Guidebook1", "Guide book"},
    {"est1", "Test the book!"},
    {"Findshortlines1", "Short line"},
    {"Find1", "Find"},
    {"Longline1", "Long line"},
    {"Longbooktest1", "Long book test"},
    {"Missingreply1", "Missing reply"},
    {"Checkalternatives1", "Moves with continuation"},
    {"Randomleaf1", "Random leaf"},
};

// Texts may repeat because the name alone tells rows apart: "Base value" serves five controls,
// from PawnValEdit to QueenValEdit. The two literals of the first row join into one caption, so
// the space ending the first one keeps the words apart.
const TControlText EvalEditorTexts[] = {
    {"EvalEditor",
     "Arvendel - Evaluation function editor - WARNING: using silly parameters leads to a silly "
     "game"},
    {"ProgramLabel", "Program"},
    {"OpponentLabel", "Opponent"},
    {"ShieldLabel", "Pawn shield"},
    {"AttLabel", "King pressure"},
    {"MobLabel", "Mobility"},
    {"PawnValEdit", "Base value"},
    {"CentPawnValEdit", "Central pawn"},
    {"RookPawnValEdit", "Rook pawn"},
    {"DoubledEdit", "Doubled"},
    {"WeakPawnEdit", "Weak"},
    {"BlockedDEEd", "Blocked on D2 / E2"},
    {"KnightValEdit", "Base value"},
    {"KnightMobEdit", "Mobility unit"},
    {"NUnstableEd", "Unstable position"},
    {"NBlockPEd", "Blocking c pawn"},
    {"BishValEdit", "Base value"},
    {"BishPairEdit", "Bishop pair"},
    {"BishPinEdit", "Pin bonus"},
    {"BUnstableEd", "Unstable position"},
    {"NoFianchEd", "Spoiled fianchetto"},
    {"CentColWeakEd", "Center color weak"},
    {"KColorWeakEd", "King color weak"},
    {"RookValEdit", "Base value"},
    {"RookOpenEdit", "Open file"},
    {"RookHalfEdit", "Half-open file"},
    {"RookKingEdit", "Oppo's king file"},
    {"RookPairEdit", "Rook pair"},
    {"BlockedRookEd", "Blocked by king"},
    {"QueenValEdit", "Base value"},
    {"KQDistEdit", "King distance"},
    {"QEarlyEdit", "Early developement"},
    {"AttacksLabel", "attacks"},
    {"GrainEdit", "Grain"},
    {"WoodEdit", "Imbalance"},
    {"ScaleMatCheckBox", "Scale material"},
    {"OutpostCheckBox", "Outposts"},
    {"CombinationCheckBox", "Combinations"},
};

// The span takes its length from the array, so a row can be added without changing a count
// elsewhere.
const TControlText SearchEditorTexts[] = {
    {"AspLabel", "Aspiration window"},
    {"StaticBox", "Static pruning"},
    {"HashPVBox", "Hash in PV"},
};

}  // namespace

// The three spans share one type, so only their order ties each table to its window. The count
// suffix begins with a space because it follows a number: 250 gives "250 moves out of 100.000".
// That limit, like the depth 8 and the 100 iterations below, is plain text and does not follow a
// change in the program.
const TEditorTexts EnglishEditorTexts = {
    BookEditorTexts,
    EvalEditorTexts,
    SearchEditorTexts,
    " moves out of 100.000",
    "Program will search random leaf positions\r\nat  depth  8  to see  if  the  result  is\r\n"
    "unbalanced.  If  so, test  is terminated.\r\nIf not, it will run for 100 iterations.",
    "Test completed",
};
