# The tag reader: every tag of each file, read with ExifTool's library and printed in the PHP form
# of `exiftool -php -G1:4 -a -l -struct [-api OPT=VAL ...] -All -FilePath`, so that one parser
# reads both. It asks the library what that command asks, but converts each value once where
# the command converts it twice, compiles each conversion given as Perl text once rather than at
# every value, and skips the command-line program's general machinery: about a third less work.
#
# It writes too: the write of a save (options, tag assignments, -overwrite_original and files, as
# the save builds them) goes through the library as the command-line program takes it, with the
# same messages, summary and status, so that a save needs no second process and no per-command
# start of the command-line program. Several such writes, each its own arguments and file, go in
# one request too ("-writeapart"), each one's output and messages marked apart. Anything else it
# does not take.
#
# It tries writes too (-trials): each a save's write into a small sample file held in memory,
# with the same options, read back at once as the read above shows it, so that a value is judged
# by ExifTool's own conversion before it is staged; many in one command, the sample sent once.
#
# Driven like `exiftool -stay_open True -@ -`: one argument per line on standard input, a
# command ended by -executeN, its output ended by "{readyN}" and its error output by the
# -echo4 text, "${status}" replaced by the command's status. "-stay_open" "False" ends it.
# Besides the read and the write it takes only -ver.
#
# It is one program joined from its parts, in this order: this file (the library and what every
# part shares), tag-reader-read.pl, tag-reader-write.pl, tag-reader-trials.pl and
# tag-reader-commands.pl (the loop that reads the commands, last).
use strict;
# A conversion given as Perl text compiled into code, or undef where it does not compile. Defined
# before any variable of this file so that the text sees none of them: under strict, a text that
# uses any variable but the value and the library object fails here and keeps its text. The value
# conversion of a Composite tag (`$_[1]` true) is handed its tags' values, which its text reads as
# @val, the first also as $val.
sub compiledConversionText {
    return eval "package Image::ExifTool; use strict; sub { "
        . ($_[1] ? 'our @val; local *val = shift; my $self = shift; my $val = $val[0]; ' : 'my ($val, $self) = @_; ')
        . "my \$value = eval {\n$_[0]\n}; warn \$\@ if \$\@; \$value }";
}
# The library of the exiftool program on PATH, the one every other request runs: a copy of
# ExifTool unpacked with its own "lib" folder beside it comes before the system's.
BEGIN {
    require Cwd;
    for my $dir (split /:/, $ENV{PATH} // '') {
        my $program = ($dir eq '' ? '.' : $dir) . '/exiftool';
        next unless -f $program and -x _;
        my $real = Cwd::abs_path($program) // last;
        (my $lib = $real) =~ s{/[^/]*$}{/lib};
        unshift @INC, $lib if -f "$lib/Image/ExifTool.pm";
        last;
    }
}
use Image::ExifTool;
use POSIX ();

binmode STDIN;
binmode STDOUT;
binmode STDERR;

my @readStart = qw(-php -G1:4 -a -l -struct);
my @readEnd = qw(-All -FilePath);

my $et = Image::ExifTool->new;
$et->Options(Duplicates => 1, Struct => 1, List => 1,
             Charset => 'UTF8', CharsetFileName => 'UTF8');
require 'Image/ExifTool/XMPStruct.pl';
# What most files need, loaded before the first request rather than during it.
for my $module (qw(Exif XMP QuickTime IPTC GPS Photoshop ID3)) {
    eval "require Image::ExifTool::$module";
}

my %escape = ('"' => '"', "\t" => 't', "\n" => 'n', "\r" => 'r', '\\' => '\\');

