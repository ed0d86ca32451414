/*
 * Holds the wording that documents the program's command line, its question keys and its exit
 * statuses, and builds from it the usage and help texts, three sections of the manual page and the
 * completion scripts for Bash and Zsh. The constant tables are the shared source: each public
 * function walks the rows it needs in order and returns a new string, so row order is the order in
 * every output, and the functions keep no state and can be called in any order. A row carries a
 * plain wording for the terminal and a roff wording for the manual. The plain one has no newline
 * at its end, because the layout helper adds it, while the roff one must end with a newline,
 * because the next roff request is appended straight after it.
 */
#include "app/program_reference.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace roomheat {

// The rows. The manual page's texts are roff, as the page has them.
constexpr std::array<OptionRow, 15> kOptionRows{{
    {kAnswerFileOperand, 0, "FILE", OptionArgument::File,
     "",
     "",
     R"roff(Read the answers from
.I FILE
exactly as if it were standard input;
.B \-
means standard input.
A file that is missing, unreadable or a directory ends the program with a
message and status 2.
)roff",
     "", "answer file (- for standard input)"},
    {kCsvOption, 0, "csv", OptionArgument::None,
     "write one CSV table of the finished rooms and the house\n"
     "instead of the pages (answers from a file only)",
     "write one CSV table of the rooms",
     R"roff(Write one CSV table in UTF\-8 (RFC 4180 quoting) instead of the pages: a
header line, a line per finished room (its name as typed, the seven losses,
the total BTUH and the baseboard feet, then the answers behind them: height,
length, width, exposed wall, main entry, weather-stripped, walls with
openings, the number of openings, the glass area and each factor as
entered, in full), and a last line
.B HOUSE
with the sum of each loss column, total and feet as shown.
Every line ends with the house settings and the job, so that a spreadsheet
needs no second table:
.BR "water temperature" ", " "btu per foot" ", " "design td" ", " job .
Losses and totals are whole BTUH as the room table shows them, a loss the
table would not show is
.BR 0 ,
feet are to a tenth (empty where the table shows no figure); one too wide
for the table's field is a number all the same, without the screen's
.BR % .
The room names and the job are written as they were given, in UTF\-8, a
character the code page lacks included.
A text cell that would begin with
.BR = ", " + ", " \- ", " @ ,
a tab or a carriage return is written with a leading
.B \(aq
so that a spreadsheet does not take it for a formula.
The table is written only when the answer file is complete.
The answers must come from a file or a pipe.
)roff",
     "(--html)", ""},
    {kHtmlOption, 0, "html", OptionArgument::None,
     "write one self-contained HTML page for the customer: the\n"
     "rooms, their totals, a bar chart and each room's table\n"
     "(answers from a file only)",
     "write one HTML page for the customer",
     R"roff(Write one self-contained HTML5 page for the customer instead of the pages:
the job details and the date; the house settings; a table of the finished
rooms with their dimensions, the seven losses, the total BTUH and the
baseboard feet, and a house total row with each column's sum as shown;
inline SVG charts of where the heat goes: the house's loss by kind, largest
first with its share, and each room's total as a bar split by kind, with a
key of colours and letters that also reads in greyscale; and each room's
table as the screen shows it, with what was answered in full below it
(every opening, each factor as entered).
A figure the screen would not show is empty, a room whose total is 0 or less
has no bar, and a house total of 0 draws none.
Room names are escaped wherever they appear, and written as they were
given, in UTF\-8: a name from an answer file keeps characters the code page
lacks, which the screen and each room's table as the screen shows it give as
.BR ? .
The page's title is the job when there is one.
The CSS is inline, with a print style for A4 and Letter that keeps each
room's table on one page, and prints the job and
.BI "page " n " of " m
in the top margin of every page; the page has no script and loads no file,
font or address.
It is written only when the answer file is complete, and the answers must
come from a file or a pipe.
.B \-\-csv
and
.B \-\-html
cannot be given together.
)roff",
     "(--csv)", ""},
    {kTitleOption, 0, "title", OptionArgument::Text,
     "the job (customer and address) that heads the HTML page\n"
     "and the pages; typed, it is kept in the file's header\n"
     "and in the kept survey's name",
     "the job heading the report: customer and address",
     R"roff(The job, such as the customer and the address: it heads the HTML page (and
is its title), the summary page at the end of the plain pages, with the date
of the report, and the first line of every plain page, with the date.
The text is read as UTF\-8; the pages show it in the screen's character set
(code page 437), a character it lacks as
.BR ? ,
while the HTML page and the CSV (its last column) keep it as given.
Given to a survey typed at the terminal, it is written into the header of
the file the answers are kept in (see
.BR "ANSWER FILES" ),
and names the kept survey; for a report it overrides the header's job.
)roff",
     "", "title"},
    {kByOption, 0, "by", OptionArgument::Text,
     "who prepared the report, shown under the job (kept too);\n"
     "for a report, both override the answer file's header",
     "who prepared the report",
     R"roff(Who prepared the report, shown under the job; kept in the header as
.B \-\-title
is, and overriding the header's for a report.
)roff",
     "", "name"},
    {kSaveOption, 0, "save", OptionArgument::File,
     "keep the survey typed at the terminal: every answer is\n"
     "added to FILE, a new file, as it is accepted",
     "keep the survey typed at the terminal in a new file",
     R"roff(Keep the survey typed at the terminal in
.IR file ,
a new file (if it exists the program does not start, status 2; a symbolic
link is never followed).
It is created with mode 0666 less the umask, and its folder is synced once it
is created.
Every answer line the survey accepts is appended to it as typed (UTF-8, a
character below code 32 as its glyph), with one write made durable before
the program acts on it; a refused line is not kept.
If an answer cannot be saved (a full disk, a file size limit), the file is
cut back to what it held before that answer and the run ends at once with a
message naming the file and the reason, and status 1.
)roff",
     "", "answer file"},
    {kResumeOption, 0, "resume", OptionArgument::File,
     "go on with the survey kept in FILE: its answers are\n"
     "replayed, then the survey goes on at the terminal and\n"
     "new answers are added to FILE",
     "go on with the survey kept in a file",
     R"roff(Go on with the survey kept in
.IR file :
its answers are replayed under the rules of
.B ANSWER FILES
without drawing, a refused line ending the run as in batch use with the
terminal untouched; then the screen they built is shown and the survey goes
on at the terminal, new answers appended to the file as with
.BR \-\-save ,
with the file's own line end.
The file's header stays as it is: the job is read from it.
The file must be a regular file: a FIFO, a device or a folder is refused at
once, status 2.
A Ctrl+C byte in it, which a saved survey never holds, is refused with its
line number, status 1.
Both options need a terminal on standard input and output.
While a run keeps a survey in a file (with
.BR \-\-save ", " \-\-resume ", " \-\-edit
or as the kept survey), it holds an exclusive lock
.RB ( fcntl )
on it; a second run on that file is refused before it touches the terminal,
with
.BI "roomheat: house.txt is in use by another roomheat (process " n )
and status 2.
)roff",
     "", "answer file"},
    {kContinueOption, 0, "continue", OptionArgument::None,
     "--resume the kept survey most recently written (named on\n"
     "standard error)",
     "resume the kept survey written last",
     R"roff(Go on with the kept survey most recently written, as
.B \-\-resume
with its path would; standard error names it first.
With no kept survey it is a usage error, status 2.
)roff",
     "(- *)", ""},
    {kListOption, 0, "list", OptionArgument::None,
     "list the kept surveys, the most recently written first:\n"
     "file, job, finished rooms, house total BTUH, and whether\n"
     "it ends inside a room (tab-separated when not at a terminal)",
     "list the kept surveys, the most recently written first",
     R"roff(List the kept surveys of the state folder, the most recently written first,
one a line: the file's name, the job, the number of finished rooms, the
house total in BTUH, and whether it ends inside a room
.RB ( yes
or
.BR no ).
At a terminal the columns are aligned under a heading; otherwise they are
separated by tabs, below a header line
.BR "file\etjob\etrooms\etbtuh\etinside a room" .
)roff",
     "(- *)", ""},
    {kEditOption, 0, "edit", OptionArgument::File,
     "open the answer file FILE in your editor ($VISUAL, else\n"
     "$EDITOR, else vi) as a labelled view, one answer a line\n"
     "below the note of its question; the edited view is checked\n"
     "and replaces FILE only when it is accepted",
     "change the answers of a file in an editor",
     R"roff(Open the answer file
.I file
in an editor
.RB ( VISUAL ,
else
.BR EDITOR ,
else
.BR vi )
as a labelled view of the answers that stand: each question answered once
with the answer that counts, in order, one a line, each below a note line
naming its question, a heading note before the house and before each room
(its number and name), and a note at the top on how the view works.
Superseded answers (an answer replaced after a back-up, and the
.B *
that backed up) are left out of the view, and out of the file once an edited
view replaces it; the survey, its figures and its reports are the same
without them.
Each answer is shown as the survey reads it, whatever the file's bytes;
after a refused line, the file's lines from it on follow unlabelled, as they
stand in the file.
The file's header lines come first, as they stand (a file without a header
is shown the version line it will begin with); change, add or delete its
job lines there, and they are checked as a file's header is.
Note lines begin with
.BR # ;
an answer that itself begins with
.B #
or
.B \e
is written with a leading
.BR \e ,
taken off again when the view is read back.
Change an answer, or delete, copy or move whole rooms, without counting
lines.
When the editor ends with status 0 the view, its notes dropped, is checked
under the rules of
.BR "ANSWER FILES" ;
a refused view is reported with the view's line number, and you are asked
whether to edit it again (declined: the file stays as it was, status 1).
The check is the one
.B \-\-resume
makes: a Ctrl+C byte is refused with its line, like any refused line.
A byte order mark at the start of the view, which some editors add, is
skipped.
An accepted view replaces the file atomically (a new file in the same
folder, made durable, renamed over it while the file is still the one at
its name, the folder made durable); a view that
ends inside a room is accepted, since the survey can be resumed.
The new file gets the old one's owner, group and mode; access control
lists and extended attributes are not kept.
An editor that fails, or a view left unchanged, leaves the file as it was,
superseded answers and all; so does a view with no answer left (status 1):
to remove a survey, remove its file.
.IP
Before the editor starts, the edit is refused (status 2), the file as it
was, when it could not be put in place: a file with more than one hard
link (the other names would keep the old answers; edit a copy with a name
of its own), a folder in which no new file can be made, an owner or group
that cannot be given to the new file (edit it as its owner).
The view, in
.B TMPDIR
(see
.BR ENVIRONMENT ),
is written before the editor starts, so a full or missing folder is found
then.
The view and the new file beside
.I file
are removed on every way out, a signal included; those of an edit killed
outright (named with its process id) are removed by the next
.BR \-\-edit .
The view is made and read back in blocks: a long survey is never held
whole, and the edit takes about as much memory as
.B \-\-resume
of the same file.
Needs a terminal on standard input and output.
)roff",
     "", "answer file"},
    {kNoKeepOption, 0, "no-keep", OptionArgument::None,
     "do not keep a survey typed without --save in\n"
     "$XDG_STATE_HOME/roomheat (~/.local/state/roomheat)",
     "keep no copy of a survey typed at the terminal",
     R"roff(Do not keep a survey typed at the terminal in the state folder.
)roff",
     "", ""},
    {kQuietOption, 0, "quiet", OptionArgument::None,
     "no warnings about answers that are probably typos",
     "give no warnings about likely typos in an answer file",
     R"roff(No warnings about answer-file lines that are probably typos (see
.BR "ANSWER FILES" ).
)roff",
     "", ""},
    {kQuestionsOption, 0, "questions", OptionArgument::None,
     "list every question in the order of asking, with its\n"
     "tag, help text and typical values, for writing an\n"
     "answer file, and end",
     "list every question, for writing an answer file",
     R"roff(Print every question in the order of asking, with its tag, its help text and
its typical values (the list of
.BR QUESTIONS ),
as plain text for writing an answer file, and end.
)roff",
     "(- *)", ""},
    {kHelpOption, 'h', "help", OptionArgument::None,
     "show this help and end",
     "show the options, keys and exit statuses",
     R"roff(Show the usage, the options and the exit statuses, and end.
)roff",
     "(- *)", ""},
    {kVersionOption, 'V', "version", OptionArgument::None,
     "show the program's name, version and licence and end",
     "show the version and the licence",
     R"roff(Show the program's name and version, its copyright and its licence, and
end.
)roff",
     "(- *)", ""},
}};

// Every row of kKeyRows shares this place, so referenceHelpText prints one heading, "keys at a
// question:", above them all. manKeysSection does not read the place: its rows stand under the
// fixed line in kManKeysIntro, so keys for another place would need a wording of their own there.
constexpr std::string_view kAtAQuestion = "at a question";

// Each row gives the place, the key names, the plain help and the roff text. The names are set
// after ".B " exactly as written, without roffName, which works because none of them holds a
// hyphen. In the roff text a line that begins with a dot is a request, so question tags such as
// .1q or .22q must not be wrapped to the start of a line, where roff would take them for a macro
// and drop the words.
constexpr std::array<KeyRow, 17> kKeyRows{{
    {kAtAQuestion, "Enter",
     "accept the answer, wherever the cursor is",
     R"roff(accepts the answer, wherever the cursor is.
)roff"},
    {kAtAQuestion, "*",
     "as the whole answer in a room: back up one question;\n"
     "asked again, a question offers its answer: Enter\n"
     "keeps it, typing replaces it, Esc clears it",
     R"roff(as the whole answer in a room, backs up one question (see
.BR ANSWERING ).
A question asked again offers the answer it had: Enter keeps it, the first
character typed replaces it, an editing key edits it, Esc or Ctrl+U clears
it.
)roff"},
    {kAtAQuestion, "F1, Alt+.",
     "a window explaining the question",
     R"roff(opens a window describing the question being asked, with typical values.
Alt+. is read as
.B ESC .
and in the 8\-bit meta form a stock xterm sends,
.B \(rg
(byte 0xAE in an 8\-bit locale).
)roff"},
    {kAtAQuestion, "F2",
     "a window of the rooms so far and the house total;\n"
     "during a room Up, Down, Home and End choose the house\n"
     "answers or a room: Enter asks its questions again,\n"
     "Ins starts a copy of the room, Del deletes it",
     R"roff(opens a window naming the house answers and listing the rooms finished so
far with the house total; at a room's last question the room is listed too,
marked NOT YET FINISHED and counted in the total.
During a room the window chooses a line: the house answers first, then the
finished rooms in order; it opens on the last room, marked with a triangle
in the margin, and its last line names the keys.
.BR Up ", " Down ", " PgUp ", " PgDn ", " Home " and " End
choose the line (Home the house answers, End the last room), the list
scrolling to keep it shown; when the rooms do not fit, the line above the
keys says which are shown.
.B Enter
on a room reopens it: its questions are asked again on its own room screen
from ROOM NAME, its table as it was finished, each question offering the
answer it had (the openings included) and
.B *
backing up as in any room; answered to its last question (.22q), it takes
its old place in the list.
.B Enter
on the house answers asks .1q to .3q again on the title screen, each
offering its answer; a house answer that would make a figure of any room
too large to hold is refused with
.BR Overflow ,
and every room's losses and feet are then computed again with the new
answers, on the screen, in the window and in every report.
.B Ins
on a room starts a new room as a copy of it, every answer offered, which is
added after the last finished room when it is finished.
.B Del
on a room asks
.B DELETE ROOM name? [y/n]
on the last line and deletes the room on
.BR y ;
any other key keeps it.
Meanwhile the room in progress waits, and comes back exactly as it was left:
its answers, its table, the question and the partly typed line.
The other keys, F2 included, work in a reopened room as at any question
(F2 then only shows the list); the break key stops the program there as
anywhere, and the reopened room is left as it was.
After each change, and after a break in a reopened room, the saved or kept
file is replaced by the answers that stand, so that it replays the survey
as it now stands.
On the title screen, and in a reopened room, the window only shows the
list; when the rooms do not fit,
.BR Up ", " Down ", " PgUp ", " PgDn ", " Home " and " End
scroll it; Esc or any other key closes the window.
Nothing can be chosen once more than 1000 rooms are finished (only the last
1000 are kept).
)roff"},
    {kAtAQuestion, "Ctrl+C",
     "stop the program (the break key)",
     R"roff(stops the program at any question, in a window too: it is the break key
(the title screen's Ctrl and Scroll Lock).
)roff"},
    {kAtAQuestion, "Left, Right",
     "move one character (Right at the end types a blank)",
     R"roff(move one character; Right at the end of the line types a blank.
)roff"},
    {kAtAQuestion, "Home, Ctrl+K",
     "move to the start of the line",
     R"roff(move to the start of the line.
)roff"},
    {kAtAQuestion, "End, Ctrl+N",
     "move to the end of the line",
     R"roff(move to the end of the line.
)roff"},
    {kAtAQuestion, "Ctrl+Left, Ctrl+B",
     "move to the previous word",
     R"roff(move to the previous word (a word is letters and digits).
)roff"},
    {kAtAQuestion, "Ctrl+Right, Ctrl+F",
     "move to the next word",
     R"roff(move to the next word.
)roff"},
    {kAtAQuestion, "Backspace, Ctrl+H",
     "delete the character before the cursor",
     R"roff(delete the character before the cursor (at the start of the line, the one
under it).
)roff"},
    {kAtAQuestion, "Del",
     "delete the character under the cursor",
     R"roff(deletes the character under the cursor.
)roff"},
    {kAtAQuestion, "Ctrl+End, Ctrl+E",
     "delete to the end of the line",
     R"roff(delete to the end of the line.
)roff"},
    {kAtAQuestion, "Esc, Ctrl+U",
     "delete the whole line",
     R"roff(delete the whole line.
)roff"},
    {kAtAQuestion, "Ins, Ctrl+R",
     "insert mode on or off (each line starts in overwrite)",
     R"roff(switch insert mode on or off; every line starts in overwrite mode, and
moving the cursor switches insert mode off.
The cursor is a block in insert mode, an underline otherwise.
)roff"},
    {kAtAQuestion, "Tab",
     "type blanks up to the next multiple of 8",
     R"roff(types blanks up to the next multiple of 8 characters.
)roff"},
    {kAtAQuestion, "Ctrl+A, D, O, P, Q, S, V, W, X, Y, Z",
     "type the character of that code, shown as its glyph",
     R"roff(type the character of that code into the answer, shown as its glyph of code
page 437; they edit nothing, and Ctrl+Z does not suspend the program.
)roff"},
}};

// These rows describe the statuses and do not set them, so a change in what the program returns
// has to be made here by hand, in both wordings. The plain text and the roff text of a row are
// written separately and differ in detail; nothing compares them.
constexpr std::array<ExitStatusRow, 3> kExitStatusRows{{
    {0,
     "the survey is complete (at a terminal also the break key and a failure\n"
     "report); --edit kept the changes, or there were none",
     R"roff(The survey is complete; and every end of a survey typed at a terminal: the
break key and a failure report alike;
.B \-\-edit
with the file replaced or left unchanged.
)roff"},
    {1,
     "an answer file was refused (its version unknown included) or ended in\n"
     "the house questions or inside a room, or the report could not be\n"
     "written; a --resume file was refused; --save, --resume or the kept\n"
     "survey could not save an answer; --edit: a refused view declined, a\n"
     "view with no answer, the editor failed, or FILE could not be replaced;\n"
     "out of memory, in any run; or the program could not start (standard\n"
     "streams unusable, a terminal too small or dumb); or the output of\n"
     "--help, --version or --questions cannot be written",
     R"roff(An answer file was refused (a line longer than 255 characters included, and
a version the program does not read) or
ended inside a room or in the house questions, or its report could not be
written; a
.B \-\-resume
file was refused; an answer could not be saved
.RB ( \-\-save ", " \-\-resume ,
the kept survey); a problem at start, a standard stream closed included; the
output of
.BR \-\-help ,
.B \-\-version
or
.B \-\-questions
that could not be written;
.B \-\-edit
with a refused view declined, a view with no answer, an editor that failed,
or a file that could not be replaced; or out of memory, in any run.
)roff"},
    {2,
     "a usage error (SOURCE_DATE_EPOCH not a number of seconds, --continue\n"
     "with no kept survey among them); an answer file or a --resume file\n"
     "that cannot be read, or a --resume file that is not a regular file; an\n"
     "--edit file that cannot be read or is not a regular file, or that its\n"
     "folder cannot take a new copy of; a --save file that already exists or\n"
     "cannot be created; a survey file with more than one hard link; a file\n"
     "another roomheat is using",
     R"roff(A usage error (an unknown option, an ambiguous one, an option naming a
file given twice, two answer files,
.B \-\-csv
or
.B \-\-html
without an answer file, or both together,
.B \-\-save
or
.B \-\-resume
without a terminal,
.B \-\-edit
without one, a
.B SOURCE_DATE_EPOCH
that is not a whole number of seconds,
.B \-\-continue
with no kept survey), an answer file or a
.B \-\-resume
file that cannot be read, a
.B \-\-resume
file that is not a regular file, an
.B \-\-edit
file that cannot be read or is not a regular file, or that its folder
cannot take a new copy of, a
.B \-\-save
file that already exists or cannot be created, a survey file with more than
one hard link
.RB ( \-\-edit ", " \-\-save ", " \-\-resume ),
or a survey file another roomheat is using.
)roff"},
}};

// What the manual page says after the keys and after the statuses.
constexpr std::string_view kManKeysIntro = R"roff(At a question:
)roff";
// Starts with .PP because it is appended right after the last key's .TP entry: without the new
// paragraph these general remarks would be set as part of that key's indented description.
constexpr std::string_view kManKeysNotes = R"roff(.PP
Up, Down, PgUp and PgDn at a question sound the bell.
Any key closes a window.
A line holds at most 255 characters; a key that would make it longer sounds
the bell.
)roff";
// Starts with .PP for the same reason as kManKeysNotes, to leave the indented entry of status 2.
// The four statuses in brackets are 128 plus the signal numbers 15, 1, 2 and 3, in the order in
// which the signals are named.
constexpr std::string_view kManExitStatusNotes = R"roff(.PP
A signal from outside puts the terminal back and then ends the program by
that signal, with status 128 +
.IR n :
TERM, HUP, INT and QUIT (143, 129, 130 and 131), and every other signal whose
default is to end a process.
TERM and INT first write the line that names the kept survey's file, as
the break key's end does; a hang-up, with no terminal left, does not.
Ctrl+C at the keyboard is the break key, not INT.
A signal ignored when the program starts
.RB ( nohup ,
.BR "trap '' HUP" )
stays ignored.
TSTP puts the terminal back and stops the program, which takes the terminal
again when continued; where no shell could continue it (the program as the
first process of its session), the stop is discarded and the program runs on.
)roff";

// Only what follows the program's name; referenceUsageText adds the name and the line ends. The
// option names are typed by hand here and not taken from kOptionRows, so an option added, renamed
// or dropped there has to be changed here too. FILE and TEXT are the words argumentName gives,
// which keeps the usage and the option list in step.
constexpr std::array<std::string_view, 4> kUsageForms{
    "[--no-keep]",
    "[--csv | --html] [--quiet] [--title TEXT] [--by TEXT] [FILE]",
    "--save FILE | --resume FILE | --continue | --edit FILE",
    "--list | --help | --version | --questions",
};

// A table's size in the header that is larger than its rows would leave
// empty rows: each row must say something.
static_assert(std::ranges::none_of(kOptionRows,
                                   [](const OptionRow& row) { return row.longName.empty(); }),
              "an empty row in kOptionRows: is its size in the header right?");
// The names are tested because a value-initialised row leaves them empty, and such a row would
// print as a blank entry in the help and in the manual.
static_assert(std::ranges::none_of(kKeyRows, [](const KeyRow& row) { return row.names.empty(); }),
              "an empty row in kKeyRows: is its size in the header right?");
// The help text is tested and not the status: a left-over row would have status 0, which is also
// the status of a real row, so the number could not tell the two apart.
static_assert(std::ranges::none_of(kExitStatusRows,
                                   [](const ExitStatusRow& row) { return row.help.empty(); }),
              "an empty row in kExitStatusRows: is its size in the header right?");
// A form is a bare string view with no fields, so the view itself is tested. An empty one would
// print as a usage line with nothing after the program's name.
static_assert(std::ranges::none_of(kUsageForms, &std::string_view::empty),
              "an empty form in kUsageForms: is its size in the header right?");

namespace {

// Printed as it stands, with its line breaks fixed here, since nothing wraps it. It must end with
// a newline: referenceHelpText appends "\noptions:\n" directly, and the newline that opens that
// heading then makes the blank line between the two.
constexpr std::string_view kIntroduction =
    "Estimates the heat each room of a house loses and the length of hot-water\n"
    "baseboard that replaces it. At a terminal, the survey asks its questions on\n"
    "the screen, and the answers are kept in the state folder unless --save names\n"
    "a file of your own (or --no-keep); the end names the kept file. With FILE,\n"
    "or with standard input that is not a terminal (FILE - is standard input),\n"
    "the answers are read from it, one line per answer, and the report goes to\n"
    "standard output: the screens as plain-text pages and a summary page.\n";

// Like kIntroduction it must end with a newline, so that the exit status heading after it is set
// off by a blank line.
constexpr std::string_view kDateNote =
    "The report is dated today, or by SOURCE_DATE_EPOCH (seconds since 1970,\n"
    "UTC) when it is set, so that the same answers give the same report.\n";

// Ends the help text, so its last newline is the last character that --help's text has.
constexpr std::string_view kExample =
    "example:\n"
    "  roomheat examples/house.txt > report.txt\n";

// --help's columns: an option's text at column 18, a key's at 24; a name too
// wide for its column stands on a line of its own.
constexpr std::size_t kOptionColumn = 17;
// Both constants count the characters in front of the text, one less than the column where it
// starts. With 23, "  Ctrl+Right, Ctrl+F" (20 characters) is padded with three blanks and its text
// follows on the same line, while the row that begins "Ctrl+A, D, O" is 38 characters wide with
// its indent and gets a line of its own.
constexpr std::size_t kKeyColumn = 23;

// The operand sits in kOptionRows beside the real options but is typed without dashes, so the
// loops below need this test to leave it out or set it differently. It is known by its value, not
// by its name. Its argument kind is File, so without the test the completion scripts would offer
// an option "--FILE".
bool isOperand(const OptionRow& row) { return row.value == kAnswerFileOperand; }

// The placeholder after an option's name. optionSynopsis uses it in capitals and manOptionHeading
// in lower case, so the two outputs cannot name the argument differently.
std::string argumentName(const OptionRow& row) {
  // There is no default label, so a compiler that warns about unhandled enumerators points here
  // when OptionArgument gains a kind. None leaves the switch and gets the empty string below;
  // callers test for None before they add a blank and the name.
  switch (row.argument) {
    case OptionArgument::File:
      return "FILE";
    case OptionArgument::Text:
      return "TEXT";
    case OptionArgument::None:
      break;
  }
  return "";
}

// `text`'s lines after `lead`, each further line indented to `column`.
std::string hanging(std::string lead, std::size_t column, std::string_view text) {
  std::string out;
  // The 1 keeps at least one blank between lead and text. For column 17, a lead of 16 characters
  // still fits (17 > 17 is false) and gets one blank, while a lead of 17 goes on a line of its
  // own.
  if (lead.size() + 1 > column) {
    out = lead + "\n";
    // With the lead already written, emptying it makes the resize below yield a full blank indent,
    // so the first line of the text is laid out like the lines that follow it.
    lead.clear();
  }
  // Pads the lead to exactly `column` characters. The test above has made sure it is shorter than
  // that, so this never cuts a name short.
  lead.resize(column, ' ');
  std::size_t at = 0;
  // The bound includes text.size() so that an empty text still yields one line holding the lead. A
  // text ending in a newline would for the same reason gain an extra line of blanks, which is why
  // the help texts in the tables end without one.
  while (at <= text.size()) {
    const std::size_t end = text.find('\n', at);
    // With no further newline, the count passed is npos and substr takes all that is left;
    // otherwise it is the length up to the newline, which is not copied. For "ab\ncd" the first
    // pass has at 0 and end 2 and takes "ab", the second has at 3 and takes "cd".
    const std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    out += lead + std::string(line) + "\n";
    // From the second line on the lead is blanks only, so the option or key name appears once and
    // the later lines align under the first.
    lead.assign(column, ' ');
    // The loop's real way out: at never passes text.size(), since end + 1 is at most that size, so
    // the condition above stays true until the last line has been written.
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return out;
}

// A name of the manual page: its hyphens as \-.
std::string roffName(std::string_view name) {
  // For example "--no-keep" becomes "\-\-no\-keep". A plain hyphen in roff may be set as a
  // typographic hyphen, and an option copied from the page would then not be the one the program
  // knows. Only hyphens are treated; a backslash in a name would pass through and be read as an
  // escape.
  std::string out;
  for (const char c : name) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

std::string lowered(std::string text) {
  // The cast to unsigned char is needed because std::tolower is undefined for a negative value
  // other than EOF, which a char above 127 can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Gives the one line after .TP that serves as the entry's tag. It has no newline of its own;
// manOptionsSection adds it, and the row's manual text must start on the line after.
std::string manOptionHeading(const OptionRow& row) {
  if (isOperand(row)) return ".I " + std::string(row.longName);
  const std::string longName = roffName("--" + std::string(row.longName));
  // .BR alternates bold and roman and joins its arguments without blanks, so the separator is a
  // quoted argument: the row for help gives .BR \-h ", " \-\-help, with both names bold and the
  // comma roman. The rows with a short name take no argument, and this form has no place for one.
  if (row.shortName != 0)
    return ".BR " + roffName(std::string("-") + row.shortName) + " \", \" " + longName;
  // .BI joins bold and italic in the same way, so the blank before the argument must be inside the
  // quotes. The title row gives .BI \-\-title " text", which is set as the bold option, a blank
  // and the italic word.
  if (row.argument != OptionArgument::None)
    return ".BI " + longName + " \" " + lowered(argumentName(row)) + "\"";
  return ".B " + longName;
}

// Builds the pattern lists of the Bash script: File with " | " gives "--save | --resume | --edit",
// and Text gives "--title | --by". Each list becomes a case label there, and an empty one would be
// a syntax error in the script, so kOptionRows must keep at least one option of both kinds.
std::string longOptionsWith(OptionArgument argument, std::string_view separator) {
  std::string names;
  for (const OptionRow& row : kOptionRows) {
    if (isOperand(row) || row.argument != argument) continue;
    // Testing the result and not the row index keeps the separators right although rows are
    // skipped: the first name accepted gets none, wherever its row stands.
    if (!names.empty()) names += separator;
    names += "--" + std::string(row.longName);
  }
  return names;
}

// The long options that take a file, as prose: "--save, --resume and --edit".
std::string fileOptionsInProse() {
  // The names are collected first because the word before the last one differs, and which name is
  // last is known only once all rows have been looked at.
  std::vector<std::string> names;
  for (const OptionRow& row : kOptionRows)
    if (!isOperand(row) && row.argument == OptionArgument::File)
      names.push_back("--" + std::string(row.longName));
  // The test for the first name comes before the one for the last, so a single name stands alone
  // with no " and " before it. Two names are joined by " and "; with three, the second gets ", "
  // and the third " and ".
  std::string prose;
  for (std::size_t i = 0; i < names.size(); ++i)
    prose += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return prose;
}

}  // namespace

// Gives the form shown in the help's left column, such as "-h, --help", "--title TEXT" or just
// "FILE" for the operand. The two blanks of indent are the caller's, and they count toward the
// width that hanging compares with its column.
std::string optionSynopsis(const OptionRow& row) {
  if (isOperand(row)) return std::string(row.longName);
  std::string names;
  // The dash is made a std::string first: adding a char to a string literal would move a pointer
  // instead of joining text.
  if (row.shortName != 0) names = std::string("-") + row.shortName + ", ";
  names += "--" + std::string(row.longName);
  if (row.argument != OptionArgument::None) names += " " + argumentName(row);
  return names;
}

// The first form follows "usage: roomheat " and the others seven blanks and "roomheat ", both 16
// characters, so the forms line up under one another. The text ends with a newline.
std::string referenceUsageText() {
  std::string text;
  for (std::size_t i = 0; i < kUsageForms.size(); ++i)
    text += (i == 0 ? "usage: roomheat " : "       roomheat ") + std::string(kUsageForms[i]) + "\n";
  return text;
}

// The usage is passed in and opens the text unchanged. It should end with a newline, as
// referenceUsageText's does, because the newline added after it is meant to make a blank line and
// not just to end the last form.
std::string referenceHelpText(std::string_view usage) {
  std::string text(usage);
  text += "\n";
  text += kIntroduction;
  text += "\noptions:\n";
  // The operand is left out here, as it has no dashes and its row has no help text; what FILE
  // means is told by the introduction above the list.
  for (const OptionRow& row : kOptionRows)
    if (!isOperand(row)) text += hanging("  " + optionSynopsis(row), kOptionColumn, row.help);
  // Remembers the place of the previous row, so a heading is printed when the place changes. It
  // starts empty, so the first row gets its heading as long as its place is not empty. Rows of one
  // place must stand together in kKeyRows, or their heading would be printed again.
  std::string_view where;
  for (const KeyRow& row : kKeyRows) {
    if (row.where != where) {
      where = row.where;
      text += "\nkeys " + std::string(where) + ":\n";
    }
    text += hanging("  " + std::string(row.names), kKeyColumn, row.help);
  }
  text += "\n";
  text += kDateNote;
  text += "\nexit status:\n";
  // The lead is two blanks and one digit, three characters, so with a column of 5 the text begins
  // after two more blanks and its further lines are indented by five.
  for (const ExitStatusRow& row : kExitStatusRows)
    text += hanging("  " + std::to_string(row.status), 5, row.help);
  text += "\n";
  text += kExample;
  return text;
}

// .TP takes the next line as the tag and sets what follows as its indented body, so every entry is
// .TP, one heading line, then the row's roff text. The operand is kept here, unlike in the help's
// list, since its roff text explains the answer file and the meaning of "-".
std::string manOptionsSection() {
  std::string section = ".SH OPTIONS\n";
  for (const OptionRow& row : kOptionRows)
    section += ".TP\n" + manOptionHeading(row) + "\n" + std::string(row.manual);
  return section;
}

// The intro, the entries and the notes are joined without separators and depend on the newline
// each ends with; a .TP or .PP that did not begin a line would be printed as words instead of
// being obeyed.
std::string manKeysSection() {
  std::string section = ".SH KEYS\n" + std::string(kManKeysIntro);
  for (const KeyRow& row : kKeyRows)
    section += ".TP\n.B " + std::string(row.names) + "\n" + std::string(row.manual);
  return section + std::string(kManKeysNotes);
}

// Laid out like the keys, with the status number as the bold tag. The notes on signals come after
// the rows because a death by signal has no row of its own.
std::string manExitStatusSection() {
  std::string section = ".SH EXIT STATUS\n";
  for (const ExitStatusRow& row : kExitStatusRows)
    section += ".TP\n.B " + std::to_string(row.status) + "\n" + std::string(row.manual);
  return section + std::string(kManExitStatusNotes);
}

// Builds the script text in two steps: the list of option words from the table, then the fixed
// script with that list and the file and text options put in. A new row in kOptionRows is thus
// completed without touching the script.
std::string bashCompletion() {
  std::string options;
  for (const OptionRow& row : kOptionRows) {
    if (isOperand(row)) continue;
    // The short form goes before the long one as a word of its own, so the list ends "-h --help -V
    // --version". The list is later put between single quotes in the script, so no option name may
    // hold a quote or a blank.
    if (row.shortName != 0)
      options += std::string(options.empty() ? "" : " ") + "-" + row.shortName;
    options += std::string(options.empty() ? "" : " ") + "--" + std::string(row.longName);
  }
  // The script first settles the current word and the one before it. Where = breaks words,
  // "--save=ho" arrives as three words, so the option is found two words back; where it does not,
  // the single word is split at its =. A word after a file option completes as a file, and after a
  // text option nothing is offered. Only then does it look for an earlier "--", after which
  // options are no longer offered. Last, a word starting with a dash gets options and anything
  // else, an empty word included, gets file names. File names are read one a line, so blanks in
  // them survive.
  return "# Bash completion for roomheat: the options, and file names where a file\n"
         "# goes (the answer file, and after " +
         fileOptionsInProse() +
         ").\n"
         "# Made by scripts/regenerate from the program's option table.\n"
         "\n"
         "_roomheat() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
         "  local prev=\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  # --save=FILE arrives as \"--save\" \"=\" \"FILE\" where = breaks words.\n"
         "  if [[ $cur == = ]]; then\n"
         "    cur=\n"
         "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
         "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
         "  elif [[ $cur == --*=* ]]; then\n"
         "    prev=${cur%%=*}\n"
         "    cur=${cur#*=}\n"
         "  fi\n"
         "\n"
         "  case $prev in\n"
         "    " +
         longOptionsWith(OptionArgument::File, " | ") +
         ")\n"
         "      _roomheat_files \"$cur\"\n"
         "      return\n"
         "      ;;\n"
         "    " +
         longOptionsWith(OptionArgument::Text, " | ") +
         ")\n"
         "      COMPREPLY=() # free text\n"
         "      return\n"
         "      ;;\n"
         "  esac\n"
         "\n"
         "  # After \"--\" every word is a file.\n"
         "  local i\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    if [[ ${COMP_WORDS[i]} == -- ]]; then\n"
         "      _roomheat_files \"$cur\"\n"
         "      return\n"
         "    fi\n"
         "  done\n"
         "\n"
         "  if [[ $cur == -* ]]; then\n"
         "    local options='" +
         options +
         "'\n"
         "    mapfile -t COMPREPLY < <(compgen -W \"$options\" -- \"$cur\")\n"
         "  else\n"
         "    _roomheat_files \"$cur\"\n"
         "  fi\n"
         "}\n"
         "\n"
         "_roomheat_files() {\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  mapfile -t COMPREPLY < <(compgen -f -- \"$1\")\n"
         "}\n"
         "\n"
         "complete -F _roomheat roomheat\n";
}

// Writes one _arguments call with a quoted spec for each row. Every spec begins with a blank, a
// backslash and a newline, which continues the command, so the opening text has no newline at its
// end and the only unescaped one in the call is added at the return.
std::string zshCompletion() {
  std::string text =
      "#compdef roomheat\n"
      "# Zsh completion for roomheat: the options, and file names where a file goes\n"
      "# (the answer file, and after " +
      fileOptionsInProse() +
      ").\n"
      "# Made by scripts/regenerate from the program's option table.\n"
      "\n"
      "_arguments -s -S";
  // The operand's row comes first in the table, but its spec is set aside here and written after
  // all the options. The 1 in it stands for the first argument that is not an option, so the
  // script completes one answer file.
  std::string operand;
  for (const OptionRow& row : kOptionRows) {
    if (isOperand(row)) {
      operand = " \\\n  '1:" + std::string(row.argumentLabel) + ":_files'";
      continue;
    }
    // The exclusion list opens the spec: "(--html)" on the csv row stops Zsh from offering the
    // other report option as well, and "(- *)" stops it from offering any other option or
    // argument. An empty string means no exclusions.
    std::string completion = " \\\n  '" + std::string(row.excludes);
    const std::string longName = "--" + std::string(row.longName);
    // The quote is closed before the braces and opened again after them, because Zsh expands
    // braces only outside quotes. The help row gives '(- *)'{-h,--help}'[...]', which becomes two
    // specs, one for each name, that share the exclusions and the description. For a long option
    // with an argument, the = after the name lets the argument follow it in the same word or as
    // the next one.
    if (row.shortName != 0)
      completion += "'{-" + std::string(1, row.shortName) + "," + longName + "}'";
    else
      completion += longName + (row.argument != OptionArgument::None ? "=" : "");
    // The description sits in brackets inside single quotes, so a oneLine text must hold neither a
    // single quote nor a closing bracket; either would end its part of the spec too early and
    // break the script.
    completion += "[" + std::string(row.oneLine) + "]";
    // After the label comes the action: _files completes file names, while a single blank makes
    // Zsh show the label and offer no matches, as fits free text. An option without an argument
    // gets neither part.
    if (row.argument == OptionArgument::File)
      completion += ":" + std::string(row.argumentLabel) + ":_files";
    else if (row.argument == OptionArgument::Text)
      completion += ":" + std::string(row.argumentLabel) + ": ";
    text += completion + "'";
  }
  return text + operand + "\n";
}

}  // namespace roomheat
