// Polish texts of the window (UTF-8).
#include "engine/variant.h"
#include "window/texts.h"

namespace {

// Each pair joins a control's name to its Polish text. The first string is a key and stays exactly
// as spelt, even in forms such as "hink1" or "Lauouts1"; only the second is for translation. No
// end marker or count stands beside the table, so a pair can be added without another edit in this
// file.
const TControlText Captions[] = {
    {"Game1", "Gra"},
    {"New1", "Nowa"},
    {"Deactivate1", "Stop"},
    {"hink1", "Myśl"},
    {"Undomove1", "Cofnij ruch"},
    {"Redomove1", "Powtórz ruch"},
    {"Undoallmoves1", "Cofnij wszystko"},
    {"Redoallmoves1", "Idź do końca"},
    {"Resign1", "Poddaj partię"},
    {"CopyFEN1", "Kopiuj FEN"},
    {"PasteFEN1", "Wklej FEN"},
    {"SavePGN1", "Zapisz partię (PGN)..."},
    {"LoadPGN1", "Wczytaj partię (PGN)..."},
    {"Quit1", "Koniec"},
    {"iming1", "Czas"},
    {"Depth1", "Głębokość"},
    {"Permove1", "Czas na ruch"},
    {"Pergame1", "Czas na grę"},
    {"Viev1", "Widok"},
    {"Invert1", "Obróć"},
    {"Colors1", "Kolory"},
    {"Lauouts1", "Grafika"},
    {"Settings1", "Ustawienia"},
    {"Playername1", "Nazwisko zawodnika"},
    {"Language1", "Język"},
    {"Bookstyle1", "Styl otwarcia"},
    {"Playingstyle1", "Styl gry"},
    {"Savecurrent1", "Zapamiętaj ustawienia"},
    {"Restoreoriginal1", "Ustawienia fabryczne"},
    {"ools1", "Narzędzia"},
    {"BookEditor1", "Książka otwarć"},
    {"EvalEditor1", "Ocena pozycji"},
    {"SearchEditor1", "Parametry przeszukiwania"},
    {"Dumptree1", "Analiza drzewa"},
    {"Lightsquared1", "Białe pola"},
    {"Darksquares1", "Czarne pola"},
    {"Whitepieces1", "Białe figury"},
    {"Blackpieces1", "Czarne figury"},
    {"Boardbackground1", "Tło"},
    {"Lightfont1", "Jasny tekst"},
    {"Darkfont1", "Ciemny tekst"},
    {"Windowfont1", "Tekst w oknie"},
    {"Windowbackground1", "Okna"},
    {"Yellowwater1", "Złota woda"},
    {"Glacier1", "Lodowiec"},
    {"Wood1", "Ciemne drewno"},
    {"Subdued1", "Wyciszony"},
    {"Objective1", "Obiektywny"},
    {"Pessimist1", "Pesymista"},
    {"Smart1", "Sprytny"},
    {"Bookoff1", "Bez książki"},
    {"Normal1", "Normalny"},
    {"Broad1", "Gra wszystko"},
    {"Solid1", "Solidny"},
    {"Hypermodern1", "Hipermodernistyczny"},
    {"Fighter1", "Aktywny"},
    {"Gambit1", "Gambitowy"},
    {"Unusual1", "Dziwny"},
    {"Help1", "Pomoc"},
    {"Keyboardshortcuts1", "Skróty klawiszowe"},
    {"About1", "O programie"},
};

// Eight of these hints repeat a text of Captions word for word, for example "BackButt" and
// "Undomove1" both give "Cofnij ruch", so rewording one calls for the same change in the other.
const TControlText Hints[] = {
    {"NewGameButt", "Nowa gra"},
    {"InvertButt", "Obróć szachownicę"},
    {"StopButt", "Program nie gra"},
    {"BackAllButt", "Cofnij wszystko"},
    {"BackButt", "Cofnij ruch"},
    {"FwdButt", "Powtórz ruch"},
    {"FwdAllButt", "Idź do końca"},
    {"ThinkButt", "Graj"},
    {"EvalButt", "Ocena pozycji"},
    {"BookButt", "Książka otwarć"},
    {"AnalyzeButt", "Pokaż/schowaj analizę"},
    {"StatButt", "Statystyki"},
    {"InfoButt", "O programie"},
    {"QuitButt", "Koniec"},
};

}  // namespace

// Members are filled by position, so the order must follow the struct. The five game endings are
// indexed by the value of GameEnd: value 3 makes TWindowOutput::Announce show "Mat". ARVENDEL_NAME
// and the literals after it have no commas between them and join into one string; a comma there
// would shift the members that follow. The side names put White first, but the resignation texts
// put Black first.
const TLanguageTexts PolishTexts = {
    Captions,
    Hints,
    false,
    "Białe",
    "Czarne",
    {"Remis\r\npezez powtórzenie", "Remis\r\nzasada 50 posunięć",
     "Remis\r\nniewystarczający materiał", "Mat", "Pat"},
    "Zapisywanie książki...",
    {"Książka zapisana", "Cofanie", "Przywracanie", "Koniec partii", "Początek partii"},
    ARVENDEL_NAME
    "\r\n\r\nProgram szachowy z własnym silnikiem: przeszukiwanie alfa-beta z "
    "tablicą transpozycji, książka otwarć i ręcznie strojona ocena pozycji.\r\n\r\n"
    "Autorzy: zespół Arvendel.",
    "Promocja",
    "Anuluj",
    "Błędny FEN: ",
    {"Czarne poddają partię", "Białe poddają partię"},
};

namespace {

// "Mainbook1" and "Guidebook1" are lower case and in the accusative because they complete "Edytuj"
// (edit), just as "Missingreply1" completes "Znajdź" (find). As plain nouns they would no longer
// read on from the verb.
const TControlText BookEditorTexts[] = {
    {"BookEditor", "Edytor debiutów"},
    {"Options1", "Opcje"},
    {"Button1", "Częstość = 10"},
    {"FeedFromBoard1", "Czytaj z planszy"},
    {"Savenow1", "Zapisz teraz"},
    {"Edit1", "Edytuj"},
    {"Mainbook1", "główną książkę"},
    {"Guidebook1", "książkę repertuarową"},
    {"est1", "Testuj losowy wariant"},
    {"Findshortlines1", "Krótki wariant"},
    {"Find1", "Znajdź"},
    {"Longline1", "Długi wariant"},
    {"Longbooktest1", "Długi test książki"},
    {"Missingreply1", "Lukę w wariancie"},
    {"Checkalternatives1", "Ruchy z odpowiedzią"},
    {"Randomleaf1", "Losowy liść"},
};

// Four piece values share the text "Wartość" and are told apart only by their keys. The text of
// "EvalEditor" is one string split over two literals, and the space before the split keeps the
// words apart.
const TControlText EvalEditorTexts[] = {
    {"EvalEditor",
     "Arvendel - Edytor funkcji oceniającej - UWAGA: wybór głupich parametrów prowadzi do "
     "głupiej gry"},
    {"ProgramLabel", "Program"},
    {"OpponentLabel", "Przeciwnik"},
    {"ShieldLabel", "Osłona pionowa"},
    {"AttLabel", "Nacisk na króla"},
    {"MobLabel", "Ruchliwość"},
    {"PawnValEdit", "Zwykły pion"},
    {"CentPawnValEdit", "Pion centralny"},
    {"RookPawnValEdit", "Pion skrajny"},
    {"DoubledEdit", "Zdwojone piony"},
    {"WeakPawnEdit", "Słaby pion"},
    {"BlockedDEEd", "Zablokowany na D2 / E2"},
    {"KnightValEdit", "Wartość"},
    {"KnightMobEdit", "Dostępne pole"},
    {"NUnstableEd", "Niestabilny"},
    {"NBlockPEd", "Blokuje piona c"},
    {"BishValEdit", "Wartość"},
    {"BishPairEdit", "Para gońców"},
    {"BishPinEdit", "Związanie"},
    {"BUnstableEd", "Niestabliny"},
    {"NoFianchEd", "Zepsute fianchetto"},
    {"CentColWeakEd", "Słabość koloru (centrum)"},
    {"KColorWeakEd", "Słabość koloru (król)"},
    {"RookValEdit", "Wartość"},
    {"RookOpenEdit", "Otwarta linia"},
    {"RookHalfEdit", "Półotwarta linia"},
    {"RookKingEdit", "Celuje w króla"},
    {"RookPairEdit", "Dwie wieże"},
    {"BlockedRookEd", "Blokowana przez króla"},
    {"QueenValEdit", "Wartość"},
    {"KQDistEdit", "Dystans do króla"},
    {"QEarlyEdit", "Wczesne rozwinięcie"},
    {"AttacksLabel", "atakowany przez"},
    {"GrainEdit", "Ziarnistość"},
    {"WoodEdit", "Modyfikator\r\nwartości\r\nfigur"},
    {"ScaleMatCheckBox", "Skaluj materiał"},
    {"OutpostCheckBox", "Placówki"},
    {"CombinationCheckBox", "Kombinacje"},
};

// TT is the transposition table and PV the principal variation, so the third text speaks of
// cutoffs taken from the table inside that variation.
const TControlText SearchEditorTexts[] = {
    {"AspLabel", "Okno oczekiwań"},
    {"StaticBox", "Przycinanie statyczne"},
    {"HashPVBox", "Odcięcia z TT w PV"},
};

}  // namespace

// The leading space of the first text leaves room for a number before it. The long text tells the
// user how the test runs: depth 8, 100 iterations, an early stop at a badly unbalanced position.
// These figures are plain text and must be changed together with the test. Its lines are broken by
// hand, even inside a word.
const TEditorTexts PolishEditorTexts = {
    BookEditorTexts,
    EvalEditorTexts,
    SearchEditorTexts,
    " ruchów z 100.000",
    "Program zacznie przeszukiwać losowo wybrane\r\npozycje  końcowe wariantów na  głębokość 8 "
    "\r\naby sprawdzić, czy nie są one zbyt niezrówno-\r\nważone. Wykrycie takiego przypadku "
    "kończy\r\ntest. W przeciwnym wypadku trwa on 100 iteracji",
    "Test completed",
};

// In a Qt file dialog ";;" separates the filters. %1 stands for the game and %2 for the line in
// the file; a translation may move them but must keep both.
const TPgnTexts PolishPgnTexts = {
    "Pliki PGN (*.pgn);;Wszystkie pliki (*)",
    "Zapisz partię (PGN)",
    "Wczytaj partię (PGN)",
    "Partia zapisana: ",
    "Nie można zapisać pliku: ",
    "Nie można odczytać pliku: ",
    "Brak partii w pliku: ",
    "Partia %1 odrzucona, wiersz %2: ",
    "Partia wczytana: ",
    "Wybierz partię",
    {"Białe", "Czarne", "Turniej", "Data", "Wynik"},
    "Anuluj",
};
