# The tag reader: every tag of each file, read with ExifTool's library and printed in the PHP form
# of `exiftool -php -G1:4 -a -l -struct [-api OPT=VAL ...] -All -FilePath`, so that one parser
# reads both. It asks the library what that command asks, but converts each value once where
# the command converts it twice, compiles each conversion given as Perl text once rather than at
# every value, and skips the command-line program's general machinery: about a third less work.
#
# It writes too: the write of a save (options, tag assignments, -overwrite_original and files, as
# the save builds them) goes through the library as the command-line program takes it, with the
# same messages, summary and status, so that a save needs no second process and no per-command
# start of the command-line program. Anything else it does not take.
#
# It tries writes too (-trials): each a save's write into a small sample file held in memory,
# with the same options, read back at once as the read above shows it, so that a value is judged
# by ExifTool's own conversion before it is staged; many in one command, the sample sent once.
#
# Driven like `exiftool -stay_open True -@ -`: one argument per line on standard input, a
# command ended by -executeN, its output ended by "{readyN}" and its error output by the
# -echo4 text, "${status}" replaced by the command's status. "-stay_open" "False" ends it.
# Besides the read and the write it takes only -ver.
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

# A text in PHP form: numbers bare unless `$quote`, strings quoted with PHP's escapes.
sub phpText {
    my ($text, $quote) = @_;
    return $text if not $quote and $text =~ /^-?(\d|[1-9]\d{1,14})(\.\d{1,16})?(e[-+]?\d{1,3})?$/i;
    # Most texts need no escape.
    return '"' . $text . '"' unless $text =~ /[\0-\x1f"\\\$]/;
    $text =~ s/(["\t\n\r\\])/\\$escape{$1}/sg;
    $text =~ s/\0+$//;
    $text =~ s/\$/\\\$/sg;
    $text =~ s/([\0-\x1f])/sprintf("\\x%.2X", ord $1)/sge;
    return '"' . $text . '"';
}

# A value in PHP form: lists and structures as nested arrays, fields in their own order.
sub phpValue {
    my ($value, $indent) = @_;
    my $type = ref $value;
    return phpText($value) unless $type;
    if ($type eq 'ARRAY') {
        return 'Array(' . join(',', map { phpValue($_, $indent) } @$value) . ')';
    }
    if ($type eq 'HASH') {
        my @keys = $$value{_ordered_keys_} ? @{$$value{_ordered_keys_}} : sort keys %$value;
        my $inner = "$indent  ";
        my $text = 'Array(';
        my $first = 1;
        for my $key (@keys) {
            $text .= ',' unless $first;
            $first = 0;
            $text .= "\n$inner" . phpText($key, 1) . ' => ' . phpValue($$value{$key}, $inner);
        }
        return $text . "\n$indent)";
    }
    return '"<err>"';
}

# Binary values become the "(Binary data N bytes, ...)" text; undef when one cannot be shown.
sub binaryAsText {
    my $value = shift;
    my $type = ref $value;
    if ($type eq 'HASH') {
        for my $key (keys %$value) {
            next unless ref $$value{$key};
            $$value{$key} = binaryAsText($$value{$key});
            return undef unless defined $$value{$key};
        }
    } elsif ($type eq 'ARRAY') {
        for my $item (@$value) {
            next unless ref $item;
            $item = binaryAsText($item);
            return undef unless defined $item;
        }
    } elsif ($type eq 'SCALAR') {
        return $$value =~ /^Binary data \d+ bytes$/ ? "($$value, use -b option to extract)"
                                                   : '(Binary data ' . length($$value) . ' bytes, use -b option to extract)';
    }
    return $value;
}

# Whether the numeric value says nothing the printed one does not.
sub sameValue {
    my ($a, $b) = @_;
    return 1 if $a eq $b or ref $a eq 'SCALAR';
    if (ref $a eq 'HASH' and ref $b eq 'HASH') {
        return 0 if scalar(keys %$a) != scalar(keys %$b);
        for my $key (keys %$a) {
            return 0 unless sameValue($$a{$key}, $$b{$key});
        }
        return 1;
    }
    return 0 if ref $a ne 'ARRAY' or ref $b ne 'ARRAY' or @$a != @$b;
    for my $i (0 .. $#$a) {
        return 0 unless sameValue($$a[$i], $$b[$i]);
    }
    return 1;
}

# GetGroup($tag, 1), without the names of the other families that it works out each time.
sub groupOfFamily1 {
    my $tag = shift;
    my $tagInfo = $$et{TAG_INFO}{$tag};
    return $et->GetGroup($tag, 1) unless $tagInfo and $$tagInfo{GotGroups};
    my $group = $$tagInfo{Groups}{1};
    my $extra = $$et{TAG_EXTRA}{$tag};
    if ($extra and $$extra{G1}) {
        $group = $$extra{G1} =~ /^\+(.*)/ ? "$group$1" : $$extra{G1};
    }
    return $group || '';
}

# GetValue($tag, 'ValueConv'), taken from the pair the library kept when it converted the value.
sub numericValue {
    my $tag = shift;
    my $both = $$et{BOTH}{$tag};
    return $et->GetValue($tag, 'ValueConv') unless $both;
    return defined $$both[0] ? $$both[0] : $$both[1];
}

# The library compiles a conversion given as Perl text again at every value it converts; here
# each such text is compiled once, and the tag's information keeps the code. A text that reaches
# for the library's own arguments keeps its text, as do the conversions of structures.
my %compiledText;   # conversion text => code, or '' where it keeps its text
sub compiledConversion {
    my ($text, $ofComposite) = @_;
    my $key = ($ofComposite ? 'Composite ' : 'Tag ') . $text;
    unless (exists $compiledText{$key}) {
        my $code;
        unless ($text =~ /\@_|\$#?_\s*\[|\$#_|\b(?:shift|pop|caller|wantarray|goto)\b|&\$?\w+(?:::\w+)*\s*;/) {
            local $SIG{__WARN__} = sub {};
            $code = compiledConversionText($text, $ofComposite);
        }
        $compiledText{$key} = ref $code eq 'CODE' ? $code : '';
    }
    return $compiledText{$key};
}

# The conversions of `types` that the tag's information holds as text, compiled where they can be.
sub compileConversions {
    my ($tagInfo, @types) = @_;
    return if $$tagInfo{Struct} or $$tagInfo{SubDirectory};
    my $table = $$tagInfo{Table};
    my $composite = $$tagInfo{Require} || $$tagInfo{Desire} || $$tagInfo{IsComposite}
        || (ref $table eq 'HASH' and ref $$table{GROUPS} eq 'HASH' and ($$table{GROUPS}{0} // '') eq 'Composite');
    for my $type (@types) {
        my $text = $$tagInfo{$type};
        next if not defined $text or ref $text;
        # Without a value conversion, a Composite tag's print conversion is handed its tags' values.
        next if $composite and $type eq 'PrintConv' and not defined $$tagInfo{ValueConv};
        my $code = compiledConversion($text, $composite && $type eq 'ValueConv');
        $$tagInfo{$type} = $code if $code;
    }
}

# Raw conversions run while the library reads a file, also for tags they then drop: those of
# every tag of each table the library has loaded are compiled, each table once.
my $tablesLookedAt = 0;
sub compileRawConversions {
    my $order = \@Image::ExifTool::tableOrder;
    while ($tablesLookedAt < @$order) {
        my $table = $Image::ExifTool::allTables{$$order[$tablesLookedAt++]};
        next unless ref $table eq 'HASH';
        for my $id (keys %$table) {
            next if $Image::ExifTool::specialTags{$id};
            my $entry = $$table{$id};
            for my $tagInfo (ref $entry eq 'ARRAY' ? @$entry : $entry) {
                compileConversions($tagInfo, 'RawConv')
                    if ref $tagInfo eq 'HASH' and defined $$tagInfo{RawConv} and not ref $$tagInfo{RawConv};
            }
        }
    }
}

# Tag information whose conversions were looked at after a read. The library makes some tags'
# information anew for each file that has them: an entry goes with the information it names, so
# that neither piles up over thousands of files nor is taken for a later one at the same address.
use Hash::Util::FieldHash ();
Hash::Util::FieldHash::fieldhash(my %lookedAt);

# One file's record, or undef with its error on standard error. `file` may be the data itself (a
# scalar reference), named `name`; with `asked`, only those tags are read, and a file holding
# none of them gives a record without tags rather than an error. With `found`, the data is not
# read: that code adds the tags (FoundTag) as a read of the data would find them.
sub fileRecord {
    my ($file, $failed, $name, $asked, $found) = @_;
    $name = $file unless defined $name;
    unless (ref $file eq 'SCALAR' or (length $file and $et->Exists($file))) {
        print STDERR "Error: File not found - $file\n";
        $$failed = 1;
        return undef;
    }
    my @asked = $asked ? @$asked : ('All', 'FilePath');
    # As ImageInfo, with each value converted once for both its forms: the library keeps the
    # pair, and the printed and numeric values asked for below come from it. Warnings that the
    # conversions raise are dropped, as the library drops those raised while it gathers values.
    $$et{FILENAME} = $$et{RAF} = undef;
    $et->ParseArguments($file, \@asked);
    if ($found) {
        $et->Init();
        $found->($et);
    } else {
        $et->ExtractInfo(undef);
    }
    my %extracted = map { $_ => 1 } keys %{$$et{VALUE}};
    compileRawConversions();
    for my $tag (keys %extracted) {
        my $tagInfo = $$et{TAG_INFO}{$tag};
        compileConversions($tagInfo, 'ValueConv', 'PrintConv', 'RawConv')
            if ref $tagInfo eq 'HASH' and grep({ defined $_ and not ref $_ } @$tagInfo{'ValueConv', 'PrintConv', 'RawConv'})
            and not $lookedAt{$tagInfo}++;
    }
    $et->GetValue($_, 'Both') for keys %extracted;
    for (keys %{$$et{VALUE}}) {
        delete $$et{VALUE}{$_} unless $extracted{$_};
    }
    # As GetInfo, which would ask the library once more for each value: the tags found, in the
    # order asked for, each with the printed value of the pair kept above.
    my ($tags) = $et->SetFoundTags();
    my (@found, %info);
    for my $tag (@$tags) {
        my $both = $$et{BOTH}{$tag};
        my $value = $both ? $$both[1] : $et->GetValue($tag, 'PrintConv');
        next unless defined $value;
        push @found, $tag;
        $info{$tag} = $value;
    }
    return "Array(\n  \"SourceFile\" => " . phpText($name) . "\n)" if $asked and not @found;
    unless (@found) {
        my $error = $et->GetValue('Error');
        print STDERR 'Error: ' . (defined $error ? $error : 'Unknown file type') . " - $file\n";
        $$failed = 1;
        return undef;
    }
    $$failed = 1 if $et->GetValue('Error');
    my $text = "Array(\n  \"SourceFile\" => " . phpText(ref $file ? $name : $et->ConvertFileName($file));
    my %seen;
    for my $tag (@found) {
        my $value = $info{$tag};
        $value = binaryAsText($value) if ref $value;
        next unless defined $value;
        # Groups of families 1 and 4 ("Track1:Copy2"), as GetGroup($tag, '1:4') gives them, for less.
        # The copy number sets apart the tags that share a name and group, so none hides another.
        my $group = groupOfFamily1($tag);
        if ($tag =~ /\((\d+)\)$/ and $group ne "Copy$1") {
            $group = $group eq '' || $group eq 'Main' ? "Copy$1" : "$group:Copy$1";
        }
        $group = 'Unknown' unless $group;
        my ($name) = $tag =~ /^(\S+)/;
        my $key = "$group:$name";
        next if $seen{$key};
        $seen{$key} = 1;
        my $numeric = numericValue($tag);
        # The fields of each tag in their sorted order: desc, num, val.
        $text .= ",\n  \"$key\" => Array(\n    \"desc\" => " . phpText($et->GetDescription($tag));
        $text .= ",\n    \"num\" => " . (ref $numeric ? phpValue($numeric, '    ') : phpText($numeric))
            if defined $numeric and (ref $numeric || ref $value ? not sameValue($numeric, $value) : $numeric ne $value);
        $text .= ",\n    \"val\" => " . (ref $value ? phpValue($value, '    ') : phpText($value)) . "\n  )";
    }
    return $text . "\n)";
}

# The API options and files of a read (its arguments less the -echo4 ones), or none when the
# arguments are not those of a read.
sub readOfArguments {
    my @arguments = @_;
    return () if @arguments < @readStart + @readEnd;
    for my $expected (@readStart) {
        return () unless shift(@arguments) eq $expected;
    }
    my @options;
    while (@arguments >= 2 and lc $arguments[0] eq '-api') {
        push @options, $arguments[1];
        splice @arguments, 0, 2;
    }
    for my $expected (@readEnd) {
        return () unless @arguments and shift(@arguments) eq $expected;
    }
    return (\@options, @arguments);
}

# Sets the API options as `-api OPT[[^]=[VAL]]` does, and answers what undoes them.
sub setApiOptions {
    my @undo;
    for my $option (@_) {
        my $name = $option;
        my $value = ($name =~ s/=(.*)//s) ? $1 : 1;
        $value = undef unless $name =~ s/\^$// or length $value;
        unshift @undo, [$name, $et->Options($name)];
        $et->Options($name => $value);
    }
    return @undo;
}

# --- Writing, as the command-line program writes with -overwrite_original

# The modules a write needs, loaded while the process waits for work rather than during the
# first save; false when the library has no writer.
my $writeModulesLoaded;
sub loadWriteModules {
    unless (defined $writeModulesLoaded) {
        $writeModulesLoaded = eval { require 'Image/ExifTool/Writer.pl'; 1 } ? 1 : 0;
        for my $module (qw(WriteXMP.pl WriteQuickTime.pl WriteExif.pl WriteIPTC.pl WritePhotoshop.pl)) {
            eval { require "Image/ExifTool/$module" } if $writeModulesLoaded;
        }
    }
    return $writeModulesLoaded;
}

# Names the command-line program handles apart from the library (renaming, links, geotagging,
# metadata working group tags): such a write is left to it.
# Only the tag's name is looked at, never a value given with it.
sub isSpecialTag {
    my ($name) = $_[0] =~ /^([^<=]*)/s;
    return $name =~ /\b(filename|directory|testname|hardlink|symlink|geotag|geotime|geosync)\b/i || $_[0] =~ /^mwg:/i;
}

# The write its arguments ask for, or undef when they ask for anything this writer does not
# take. Options are kept in order, as pairs for the library's Options. A trial (`$trial` true) names
# no file and needs no -overwrite_original.
sub writeOfArguments {
    my ($trial, @arguments) = @_;
    my (@options, @newValues, @files, %setTags, $setTagsFile, $overwrite, $preserve);
    my $saveCount = 0;
    # What the write does, whatever its files: the arguments less the files.
    my @key;
    while (@arguments) {
        push @key, $arguments[0];
        my $argument = shift @arguments;
        unless ($argument =~ s/^-//) {
            return undef unless length $argument and not $trial;
            pop @key;
            push @files, $argument;
            next;
        }
        push @key, $arguments[0] if lc $argument eq 'api' and @arguments;
        if ($argument eq 'P' or lc $argument eq 'preserve') {
            $preserve = 1;
        } elsif ($argument =~ /^F([-+]?\d*)$/ or $argument =~ /^fixbase([-+]?\d*)$/i) {
            push @options, [FixBase => $1];
        } elsif ($argument =~ /^(m|ignoreminorerrors)$/i) {
            push @options, [IgnoreMinorErrors => 1];
        } elsif (lc $argument eq 'api') {
            return undef unless @arguments;
            my $name = shift @arguments;
            my $value = ($name =~ s/=(.*)//s) ? $1 : 1;
            $value = undef unless $name =~ s/\^$// or length $value;
            push @options, [$name => $value];
        } elsif ($argument =~ /^overwrite_original$/i) {
            $overwrite = 1;
        } elsif ($argument =~ /^tagsfromfile$/i) {
            # Only the file itself ("@") as the source of copied tags.
            return undef unless @arguments and $arguments[0] eq '@' and not $setTags{'@'};
            $setTagsFile = shift @arguments;
            $setTags{$setTagsFile} = [{Replace => 1, ProtectSaved => ++$saveCount}];
            push @newValues, {SaveCount => $saveCount}, "TagsFromFile=$setTagsFile";
        } elsif ($argument =~ /^([^<]+?)(<?)=(.*)/s) {
            my ($name, $fromFile, $value) = ($1, $2, $3);
            # The tag's name alone: a value or a file path may well hold "geotag" or "filename".
            return undef if isSpecialTag($name) or $name =~ /^(all|add)?tagsfromfile/i;
            # A value read from a file named by a format, or from the file itself, varies by file.
            return undef if $fromFile and ($value eq '@' or $value =~ /%[-+]?\d*[.:]?\d*[lu]?[dDfFeEtgso]/);
            push @newValues, $argument;
        } elsif ($setTagsFile and $argument !~ /[<>]/ and not isSpecialTag($argument)) {
            push @{$setTags{$setTagsFile}}, $argument;
        } else {
            return undef;
        }
    }
    return undef unless ($trial or ($overwrite and @files)) and @newValues;
    # The command line writes every file in a folder; a save names files.
    return undef if grep { $et->IsDirectory($_) } @files;
    # Values read from files or from the file itself, and the time of day ("now"), can differ
    # from one write to the next: such a write is set up each time.
    my $repeatable = (not %setTags and not grep { /^[^=]*<=/ or /=now\z/i } @newValues);
    return {options => \@options, newValues => \@newValues, files => \@files, setTags => \%setTags,
            preserve => $preserve, key => ($repeatable ? join("\0", @key) : undef)};
}

# A file's data, as the command line's -TAG<=FILE reads it; undef with its warning when it
# cannot be read.
sub slurpFile {
    my ($writer, $file) = @_;
    unless ($writer->Open(\*VALUE_FILE, $file)) {
        print STDERR "Error opening file $file\n";
        return undef;
    }
    binmode VALUE_FILE;
    local $/;
    my $data = <VALUE_FILE>;
    close VALUE_FILE;
    unless (defined $data) {
        print STDERR "Error reading $file\n";
        return undef;
    }
    return $data;
}

# Prints the warning and error of a file as the command line does; true on an error.
sub printWriteErrors {
    my ($info, $file) = @_;
    for my $tag (qw(Warning Error)) {
        print STDERR "$tag: $$info{$tag} - $file\n" if $$info{$tag};
    }
    return $$info{Error};
}

# Writes one file: the new values (and the tags copied from the file itself) into a temporary
# copy that replaces it. Counts the outcome into `counts`.
sub writeFile {
    my ($writer, $write, $file, $counts) = @_;
    delete $$writer{VALUE}{Error};
    delete $$writer{VALUE}{Warning};
    if ($$write{dynamic}) {
        $writer->RestoreNewValues();
        my $info = $writer->SetNewValuesFromFile($file, @{$$write{setTags}{'@'}});
        my $numSet = scalar(keys %$info);
        if ($$info{Error}) {
            my @warnings = grep /^(Error|Warning)\b/, keys %$info;
            $numSet -= scalar(@warnings);
            if (keys(%$info) > @warnings) {
                my $error = $$info{Error};
                delete $$info{$_} for @warnings;
                $$info{Warning} = $error;
            }
        } elsif ($$info{Warning}) {
            my $warnings = 1;
            ++$warnings while $$info{"Warning ($warnings)"};
            $numSet -= $warnings;
        }
        if (printWriteErrors($info, $file)) {
            ++$$counts{bad};
            return 0;
        }
        print STDERR "Warning: No writable tags set from $file\n" unless $numSet;
    }
    my ($numSet, $numPseudo) = $writer->CountNewValues();
    my $target;
    if ($writer->Exists($file)) {
        unless ($numSet) {
            ++$$counts{same};
            return 1;
        }
    } elsif (Image::ExifTool::CanCreate($file)) {
        if ($numSet == $numPseudo) {
            print STDERR "Error: Nothing to write - $file\n";
            ++$$counts{bad};
            return 0;
        }
        # Made from nothing, as the command line makes a missing sidecar.
        ($target, $file) = ($file, '');
    } else {
        print STDERR "Error: File not found - $file\n";
        ++$$counts{bad};
        return 0;
    }
    if (not defined $target and $numSet == $numPseudo) {
        # Only the file's own dates and permissions: set on the file, nothing rewritten.
        my $created = $writer->SetFileModifyDate($file, undef, 'FileCreateDate');
        my $modified = $writer->SetFileModifyDate($file);
        my $system = $writer->SetSystemTags($file);
        if ($created > 0 or $modified > 0 or $system > 0) {
            ++$$counts{good};
        } elsif ($created < 0 or $modified < 0 or $system < 0) {
            ++$$counts{bad};
            return 0;
        } else {
            ++$$counts{same};
        }
        return 1;
    }
    my $temporary = $target;
    unless (defined $temporary) {
        $temporary = "${file}_exiftool_tmp";
        if ($writer->Exists($temporary)) {
            print STDERR "Error: Temporary file already exists: $temporary\n";
            ++$$counts{bad};
            return 0;
        }
    }
    local $! = 0;
    my $success = $writer->WriteInfo($file, $temporary);
    # ExifTool says only that it could not write its copy; a full disk is told by the system at
    # that moment, and may have room again once other writers' copies are gone.
    my $systemError = $! + 0;
    my $error = $$writer{VALUE}{Error};
    if (not $success and defined $error and not ref $error and $error =~ /^Error (writing|creating)/) {
        # In fixed words, whatever the locale, for the reader to tell the cause by.
        my %causes = (
            POSIX::ENOSPC() => 'No space left on device', POSIX::EDQUOT() => 'Disk quota exceeded',
            POSIX::EIO() => 'Input/output error', POSIX::EROFS() => 'Read-only file system',
            POSIX::ENOTCONN() => 'Transport endpoint is not connected', POSIX::ETIMEDOUT() => 'Connection timed out',
            POSIX::ESTALE() => 'Stale file handle', POSIX::EACCES() => 'Permission denied',
            POSIX::EFBIG() => 'File too large',
        );
        $$writer{VALUE}{Error} = "$error ($causes{$systemError})" if $systemError and defined $causes{$systemError};
    }
    my ($aTime, $mTime, $cTime, $preserve);
    $preserve = $$write{preserve} unless $file eq '';
    if ($preserve and $success) {
        ($aTime, $mTime, $cTime) = $writer->GetFileTime($file);
        undef $cTime if $$writer{WRITTEN}{FileCreateDate};
        if ($$writer{WRITTEN}{FileModifyDate}) {
            if (defined $cTime) {
                undef $aTime;
                undef $mTime;
            } else {
                undef $preserve;
            }
        }
    }
    if ($success == 1) {
        if ($writer->Exists($file)) {
            $writer->SetFileTime($temporary, $aTime, $mTime, $cTime) if $preserve;
            $writer->CopyFileAttrs($file, $temporary);
            if ($writer->Rename($temporary, $file)) {
                ++$$counts{good};
            } elsif (not $writer->Unlink($file)) {
                print STDERR "Error renaming temporary file to $file\n";
                $writer->Unlink($temporary);
                ++$$counts{bad};
            } elsif (not $writer->Rename($temporary, $file)) {
                print STDERR "Error renaming temporary file to $file\n";
                ++$$counts{bad};
            } else {
                ++$$counts{good};
            }
        } else {
            ++$$counts{created};
        }
    } elsif ($success) {
        if (defined $target) {
            ++$$counts{copied};
        } else {
            $writer->Unlink($temporary);
            ++$$counts{same};
        }
    } else {
        $writer->Unlink($temporary);
        ++$$counts{bad};
    }
    return $success;
}

# The writer of the last write and the warnings its new values raised, kept while writes with
# the same arguments follow one another (a save of many files with the same edits sends one
# write a file): the next is then written as one command with more files would be, without
# setting the same values up again.
my %lastWriter;
use constant lastWriterLifetime => 2;

# Runs a write as `exiftool -charset filename=UTF8 ARGUMENTS` runs it; its status.
sub runWrite {
    my ($write) = @_;
    my $key = $$write{key};
    if (defined $key and defined $lastWriter{key} and $lastWriter{key} eq $key
        and time - $lastWriter{time} <= lastWriterLifetime) {
        $lastWriter{time} = time;
        print STDERR @{$lastWriter{warnings}};
        return writeFiles($lastWriter{writer}, $write);
    }
    %lastWriter = ();
    my ($writer, $warnings, $writing, $needSave) = newWriter($write);
    unless ($writing) {
        print STDERR "Nothing to do.\n";
        return 1;
    }
    $writer->SaveNewValues() if $$write{dynamic} and $needSave;
    %lastWriter = (key => $key, writer => $writer, warnings => $warnings, time => time)
        if defined $key and not $$write{dynamic};
    return writeFiles($writer, $write);
}

# A writer with the write's options and new values set as the command line sets them, the
# warnings printed meanwhile, how many values it sets and whether they are to be saved. `reused`,
# a writer made here for a write of the same options, has its new values cleared and set anew.
sub newWriter {
    my ($write, $reused) = @_;
    my @warnings;
    my $writer = $reused;
    if ($writer) {
        $writer->SetNewValue();
    } else {
        $writer = Image::ExifTool->new;
        $writer->Options(Duplicates => 0)
            unless %Image::ExifTool::UserDefined::Options and defined $Image::ExifTool::UserDefined::Options{Duplicates};
        $writer->Options(CharsetFileName => 'UTF8');
        $writer->Options(@$_) for @{$$write{options}};
    }
    my %addOrDelete = ('+' => 'AddValue', '-' => 'DelValue', "\xe2\x88\x92" => 'DelValue');
    my ($writing, $needSave) = (0, 1);
    for (@{$$write{newValues}}) {
        if (ref $_ eq 'HASH') {
            $writer->SaveNewValues();
            $needSave = 0;
            next;
        }
        /(.*?)=(.*)/s or next;
        my ($tag, $value) = ($1, $2);
        $tag =~ s/\ball\b/\*/ig;
        $value eq '' and undef $value unless $tag =~ s/\^([-+]*)$/$1/;
        if ($tag =~ /^TagsFromFile$/i) {
            ++$writing;
            $$write{dynamic} = 1;
            next;
        }
        my %options = (Shift => 0);
        $options{Protected} = 1 unless $tag =~ /[?*]/;
        if ($tag =~ s/<// and defined $value) {
            $value = slurpFile($writer, $value);
            next unless defined $value;
        }
        if ($tag =~ s/([-+]|\xe2\x88\x92)$//) {
            $options{$addOrDelete{$1}} = 1;
            $value = '' if $1 eq '-' and not defined $value;
        }
        my ($set, $warning) = $writer->SetNewValue($tag, $value, %options);
        $needSave = 1;
        ++$writing if $set;
        push @warnings, "Warning: $warning\n" if $warning;
        print STDERR "Warning: $warning\n" if $warning;
    }
    return ($writer, \@warnings, $writing, $needSave);
}

# The tags a write's new values name, as a read asks for them ("XMP-dc:Title").
sub writtenTags {
    my ($write) = @_;
    my (@tags, %seen);
    for (@{$$write{newValues}}) {
        next if ref $_;
        my ($tag) = /^([^=<]*?)[-+^#\xe2\x88\x92]*<?=/s or next;
        next if $tag =~ /^TagsFromFile$/i or $tag eq '' or $seen{lc $tag}++;
        push @tags, $tag;
    }
    return @tags;
}

# Tries a write as a save would write it (`write`, without files) into the sample `data`
# (named `name`), held in memory: its errors and warnings as a save prints them, then the written
# tags read back from the result as the read shows them (with the read's API options), in the
# read's form. The status of the write.
sub runTrial {
    my ($name, $data, $write, @readOptions) = @_;
    my ($writer, $warnings, $writing) = newWriter($write);
    unless ($writing) {
        print STDERR "Nothing to do.\n";
        return 1;
    }
    delete $$writer{VALUE}{Error};
    delete $$writer{VALUE}{Warning};
    my $written = '';
    my $success = $writer->WriteInfo(\$data, \$written);
    printWriteErrors($writer->GetInfo('Warning', 'Error'), $name);
    return 1 unless $success;
    $written = $data if $success == 2 and not length $written;
    my @undo = setApiOptions(@readOptions);
    my $failed = 0;
    my $record = eval { fileRecord(\$written, \$failed, $name, [writtenTags($write)]) };
    $et->Options(@$_) for @undo;
    if ($@ or not defined $record) {
        (my $reason = $@ || 'Unreadable') =~ s/ at \S+ line \d+.*//s;
        print STDERR "Error: $reason - $name\n" if $@;
        return 1;
    }
    print "Array($record);\n";
    return 0;
}

# Many trials in one sample: `-trials NAME BASE64 (COUNT WRITE...)... -trialread [-api OPT]...`,
# each write its COUNT arguments, as (name, data, read options, writes); none when they are not
# trials'. A write this reader does not take stands as undef, answered as refused.
sub trialsOfArguments {
    my @arguments = @_;
    return () unless @arguments >= 4 and $arguments[0] eq '-trials';
    my (undef, $name, $base64, @rest) = @arguments;
    my @writes;
    while (@rest and $rest[0] ne '-trialread') {
        my $count = shift @rest;
        return () unless $count =~ /^\d+$/ and $count <= @rest;
        my @writeArguments = splice @rest, 0, $count;
        push @writes, writeOfArguments(1, @writeArguments);
    }
    return () unless @rest and shift(@rest) eq '-trialread';
    my @options;
    while (@rest >= 2 and lc $rest[0] eq '-api') {
        push @options, $rest[1];
        splice @rest, 0, 2;
    }
    return () if @rest;
    require MIME::Base64;
    return ($name, MIME::Base64::decode_base64($base64), \@options, @writes);
}

# A short text of printable ASCII characters, none a space at either end: a text tag holds it as
# written, in every block below.
my $plainText = qr/^[\x21-\x7e](?:[\x20-\x7e]{0,254}[\x21-\x7e])?\z/;
# Whether a tag holds a text as written and reads it back as its tag information converts it:
# a single text (not a list or structure) of XMP, of a movie's Keys or ItemList atoms, or of EXIF
# without a fixed length.
sub keptAsWritten {
    my ($tagInfo) = @_;
    my $table = $$tagInfo{Table};
    return 0 unless ref $table eq 'HASH' and ref $$table{GROUPS} eq 'HASH';
    return 0 if $$tagInfo{List} or $$tagInfo{Struct} or $$tagInfo{SubDirectory} or $$tagInfo{RawConv}
        or $$tagInfo{Binary} or $$tagInfo{Flat} or $$tagInfo{IsDefault};
    my $family0 = $$table{GROUPS}{0} // '';
    my $family1 = $$table{GROUPS}{1} // '';
    my $writable = $$tagInfo{Writable};
    if ($family0 eq 'XMP') {
        return ((not defined $writable) or $writable eq 'string' or $writable eq 'date') ? 1 : 0;
    }
    if ($family0 eq 'QuickTime' and ($family1 eq 'Keys' or $family1 eq 'ItemList')) {
        my $format = $$tagInfo{Format} // $$table{FORMAT};
        return 0 if defined $format and $format ne 'string';
        return ((not defined $writable) or $writable eq '1' or $writable eq 'string') ? 1 : 0;
    }
    if ($family0 eq 'EXIF' and $table == \%Image::ExifTool::Exif::Main) {
        return 0 if defined $$tagInfo{Count} and $$tagInfo{Count} > 0;
        return (defined $writable and $writable eq 'string') ? 1 : 0;
    }
    return 0;
}

# The options of a write, as a key.
sub optionsKey {
    my ($write) = @_;
    return join "\0", map({ join '=', map { $_ // '' } @$_ } @{$$write{options}}), $$write{preserve} ? 'P' : '';
}

# The writers of converted trials by their options, each kept for the next trial of those options.
my %convertingWriters;

# A trial's outcome without the write into the sample and the read of the result, for a write
# whose written values the file holds as they are: each assignment a short printable ASCII text
# into a text tag of XMP, of a movie's Keys or ItemList atoms, or of EXIF. The new values are
# set up as runTrial sets them up (ExifTool's inverse conversions and checks), and the values the
# file would hold (GetNewValue) are handed to the read's conversions as a read of the file finds
# them. The output and error output are runTrial's; undef when the write is not of that kind.
sub convertedTrial {
    my ($name, $write, @readOptions) = @_;
    return undef if %{$$write{setTags}};
    my @assignments;
    for (@{$$write{newValues}}) {
        return undef if ref $_;
        my ($group, $tag, $value) = /^([A-Za-z][\w-]*):([A-Za-z]\w*)=(.*)\z/s or return undef;
        return undef unless $value =~ $plainText;
        push @assignments, [$group, $tag];
    }
    return undef unless @assignments;
    my ($writer, $warnings, $writing);
    my $options = optionsKey($write);
    {
        my $scratch = '';
        local *STDERR;
        open STDERR, '>', \$scratch;
        ($writer, $warnings, $writing) = newWriter($write, $convertingWriters{$options});
        close STDERR;
    }
    $convertingWriters{$options} = $writer;
    return undef if @$warnings or $writing != @assignments;
    # The values each assignment sets, by tag: one tag each, nothing else set.
    my @nvHashes;
    for my $key (keys %{$$writer{NEW_VALUE} || {}}) {
        for (my $nvHash = $$writer{NEW_VALUE}{$key}; $nvHash; $nvHash = $$nvHash{Next}) {
            push @nvHashes, $nvHash;
        }
    }
    return undef unless @nvHashes == @assignments;
    my @found;
    for my $assignment (@assignments) {
        my ($group, $tag) = @$assignment;
        my @matching = grep { lc $$_{TagInfo}{Name} eq lc $tag } @nvHashes;
        return undef unless @matching == 1;
        my $nvHash = $matching[0];
        my $tagInfo = $$nvHash{TagInfo};
        return undef if $$nvHash{DelValue} or $$nvHash{AddValue} or $$nvHash{CreateOnly} or $$nvHash{Shift}
            or not keptAsWritten($tagInfo);
        my @values = $writer->GetNewValue($nvHash);
        return undef unless @values == 1 and defined $values[0] and not ref $values[0] and $values[0] =~ $plainText;
        my $value = $values[0];
        # The XMP reader turns a date into the EXIF form before the tag's own conversions.
        $value = Image::ExifTool::XMP::ConvertXMPDate($value)
            if ($$tagInfo{Table}{GROUPS}{0} // '') eq 'XMP' and ($$tagInfo{Writable} // '') eq 'date';
        push @found, [$tagInfo, $value, $group];
    }
    my @undo = setApiOptions(@readOptions);
    my $failed = 0;
    my $record = eval {
        fileRecord(\'', \$failed, $name, [writtenTags($write)], sub {
            my $reader = shift;
            $reader->FoundTag($$_[0], $$_[1], undef, $$_[2]) for @found;
        });
    };
    $et->Options(@$_) for @undo;
    return undef if $@ or not defined $record or $failed;
    return (0, "Array($record);\n", '');
}

# The kind of a trial's write, for which convertedTrial's outcome was held beside runTrial's: the
# sample, the write less its values, and the read's options. Undef for a write convertedTrial
# does not take.
sub trialShape {
    my ($name, $data, $write, $readOptions) = @_;
    return undef if %{$$write{setTags}};
    my @parts = ($name, length $data, optionsKey($write));
    for (@{$$write{newValues}}) {
        return undef if ref $_;
        my ($tag) = /^([A-Za-z][\w-]*:[A-Za-z]\w*)=/ or return undef;
        push @parts, $tag;
    }
    return join "\0", @parts, '-trialread', @$readOptions;
}

# Whether convertedTrial answers trials of a shape as runTrial does: found out with the first
# trial of the shape that it takes, which runs both ways; until then, and where they differ,
# each trial of the shape is written and read.
my %convertedShapes;

# runTrial's status, output and error output for a write.
sub caughtTrial {
    my ($name, $data, $write, $readOptions) = @_;
    my ($out, $err, $status) = ('', '', 1);
    {
        local *STDOUT;
        local *STDERR;
        open STDOUT, '>', \$out;
        open STDERR, '>', \$err;
        if (defined $write) {
            $status = eval { runTrial($name, $data, $write, @$readOptions) };
            unless (defined $status) {
                (my $reason = $@ || 'Unknown failure') =~ s/ at \S+ line \d+.*//s;
                print STDERR "Error: $reason - $name\n";
                $status = 1;
            }
        } else {
            print STDERR "Error: The tag reader takes only a save's write - $name\n";
        }
        close STDOUT;
        close STDERR;
    }
    return ($status, $out, $err);
}

# Runs each trial as runTrial runs one, its output and error output caught apart: for each, in
# order, a line "{trial INDEX STATUS}" then its error output and its output, each in base64 on a
# line of its own. The status of the whole: 0. With `$ENV{CORVELLE_TRIALS_WRITTEN}` set, every
# trial is written and read; with `$ENV{CORVELLE_TRIALS_CONVERTED}`, every trial is answered by
# convertedTrial alone, and one it does not take fails with "Not converted": the two ways side by
# side, for a comparison of their outcomes.
sub runTrials {
    my ($name, $data, $readOptions, @writes) = @_;
    my $written = $ENV{CORVELLE_TRIALS_WRITTEN};
    my $converted = $ENV{CORVELLE_TRIALS_CONVERTED};
    for my $index (0 .. $#writes) {
        my $write = $writes[$index];
        my $shape = (defined $write and not $written) ? trialShape($name, $data, $write, $readOptions) : undef;
        my @outcome;
        if (defined $shape and ($converted or $convertedShapes{$shape})) {
            @outcome = eval { convertedTrial($name, $write, @$readOptions) };
        }
        if ($converted and not (@outcome and defined $outcome[0])) {
            @outcome = (1, '', "Error: Not converted - $name\n");
        }
        unless (@outcome and defined $outcome[0]) {
            @outcome = caughtTrial($name, $data, $write, $readOptions);
            if (defined $shape and not exists $convertedShapes{$shape}) {
                my @other = eval { convertedTrial($name, $write, @$readOptions) };
                $convertedShapes{$shape} = (join("\0", @other) eq join("\0", @outcome)) ? 1 : 0
                    if @other and defined $other[0];
            }
        }
        my ($status, $out, $err) = @outcome;
        print "{trial $index $status}\n", MIME::Base64::encode_base64($err, ''), "\n",
            MIME::Base64::encode_base64($out, ''), "\n";
    }
    return 0;
}

# Writes the files of a write whose new values are set; its status.
sub writeFiles {
    my ($writer, $write) = @_;
    my %counts = (good => 0, bad => 0, same => 0, created => 0, copied => 0);
    for my $file (@{$$write{files}}) {
        writeFile($writer, $write, $file, \%counts);
        printWriteErrors($writer->GetInfo('Warning', 'Error'), $file);
    }
    my $total = $counts{good} + $counts{bad} + $counts{same} + $counts{created} + $counts{copied};
    if ($total) {
        printf "%5d image files created\n", $counts{created} if $counts{created};
        printf "%5d image files updated\n", $counts{good} if $total - $counts{created} - $counts{copied};
        printf "%5d image files unchanged\n", $counts{same} if $counts{same};
        printf "%5d image files moved\n", $counts{copied} if $counts{copied};
        printf "%5d files weren't updated due to errors\n", $counts{bad} if $counts{bad};
    }
    return $counts{bad} ? 1 : 0;
}

sub runCommand {
    my @arguments = @_;
    my (@echo, @rest);
    while (@arguments) {
        my $argument = shift @arguments;
        if ($argument eq '-echo4') {
            push @echo, shift(@arguments) if @arguments;
        } else {
            push @rest, $argument;
        }
    }
    my $status = 0;
    if (@rest == 1 and $rest[0] eq '-ver') {
        print "$Image::ExifTool::VERSION\n";
    } elsif (my ($options, @files) = readOfArguments(@rest)) {
        my @undo = setApiOptions(@$options);
        my ($read, $bad, $output) = (0, 0, '');
        for my $file (@files) {
            my $failed = 0;
            # A file that trips the library costs only its own record.
            my $record = eval { fileRecord($file, \$failed) };
            if ($@) {
                (my $reason = $@) =~ s/ at \S+ line \d+.*//s;
                $reason =~ s/\s+$//;
                print STDERR "Error: $reason - $file\n";
                $failed = 1;
            }
            $status = 1 if $failed;
            if (defined $record) {
                ++$read;
                print $output eq '' ? 'Array(' : ",\n", $record;
                $output = 1;
            } else {
                ++$bad;
            }
        }
        print ");\n" if $output;
        printf STDERR "%5d image files read\n", $read if $read + $bad > 1;
        printf STDERR "%5d files could not be read\n", $bad if $bad;
        $et->Options(@$_) for @undo;
    } elsif (@rest and $rest[0] eq '-trials') {
        my @trials = loadWriteModules() ? trialsOfArguments(@rest) : ();
        if (@trials) {
            $status = runTrials(@trials);
        } else {
            print STDERR "Error: The tag reader takes only its read, a save's write, a trial and -ver\n";
            $status = 1;
        }
    } elsif ((my $write = writeOfArguments(0, @rest)) and loadWriteModules()) {
        $status = runWrite($write);
    } else {
        print STDERR "Error: The tag reader takes only its read, a save's write, a trial and -ver\n";
        $status = 1;
    }
    for my $text (@echo) {
        $text =~ s/\$\{status\}/$status/g;
        print STDERR "$text\n";
    }
}

# Arguments as ExifTool reads them from an argument file.
sub argumentOfLine {
    my $line = shift;
    if ($line =~ /^#/) {
        return undef unless $line =~ s/^#\[CSTR\]//;
        $line =~ s/[\x0d\x0a]+$//s;
        my %c = (a => "\a", b => "\b", f => "\f", n => "\n", r => "\r", t => "\t", '"' => '"', '\\' => '\\');
        $line =~ s/\\(.)/exists $c{$1} ? $c{$1} : '\\' . $1/egs;
        return $line;
    }
    $line =~ s/^\s+//;
    $line =~ s/[\x0d\x0a]+$//s;
    return $line eq '' ? undef : $line;
}

# Whether a command comes on standard input within `seconds` (commands come one at a time, never
# ahead).
sub inputWaits {
    my $seconds = shift;
    my $bits = '';
    vec($bits, fileno(STDIN), 1) = 1;
    return select($bits, undef, undef, $seconds) > 0;
}

# How long the reader waits for the next command before it counts as idle: a run of reads (the
# chunks of an open) sends the next within milliseconds, and is not held up by the load of the
# write modules between two of its chunks.
use constant idleAfter => 0.25;

# `-formats` as the script's argument: the tags whose values ExifTool checks and writes in another
# whole-number format than the one its tag list gives them (a movie's beats per minute is listed
# as int16s but written as int16u), a line each: "GROUP<TAB>NAME<TAB>FORMAT", then the process ends.
if (@ARGV and $ARGV[0] eq '-formats') {
    Image::ExifTool::LoadAllTables();
    my %integer = map { $_ => 1 } qw(int8u int8s int16u int16s int32u int32s int64u int64s);
    my %printed;
    for my $tableName (sort keys %Image::ExifTool::allTables) {
        my $table = $Image::ExifTool::allTables{$tableName};
        next unless ref $table eq 'HASH';
        # A movie's atoms are checked against their format; other blocks keep to their tag list.
        next unless ref $$table{GROUPS} eq 'HASH' and ($$table{GROUPS}{0} // '') eq 'QuickTime';
        my $group = $$table{GROUPS}{1};
        for my $id (keys %$table) {
            next if $Image::ExifTool::specialTags{$id};
            my $entry = $$table{$id};
            for my $tagInfo (ref $entry eq 'ARRAY' ? @$entry : $entry) {
                next unless ref $tagInfo eq 'HASH' and defined $$tagInfo{Format} and defined $$tagInfo{Name};
                my $writable = $$tagInfo{Writable};
                $writable = $$table{WRITABLE} if not defined $writable;
                next unless defined $writable and $integer{$writable} and $integer{$$tagInfo{Format}};
                next if $writable eq $$tagInfo{Format} or ($$tagInfo{Count} // 1) != 1;
                my $tagGroup = ref $$tagInfo{Groups} eq 'HASH' && $$tagInfo{Groups}{1} ? $$tagInfo{Groups}{1} : $group;
                next unless defined $tagGroup;
                my $line = "$tagGroup\t$$tagInfo{Name}\t$$tagInfo{Format}\n";
                print $line unless $printed{$line}++;
            }
        }
    }
    exit 0;
}

my @pending;
my $stayOpenValue = 0;
while (defined(my $line = <STDIN>)) {
    my $argument = argumentOfLine($line);
    next unless defined $argument;
    if ($stayOpenValue) {
        $stayOpenValue = 0;
        last if $argument =~ /^(false|0)$/i;
        next;
    }
    if ($argument =~ /^-stay_open$/i) {
        $stayOpenValue = 1;
        next;
    }
    if ($argument =~ /^-execute(\d*)$/i) {
        my $id = $1;
        runCommand(@pending);
        @pending = ();
        print "{ready$id}\n";
        STDOUT->flush;
        STDERR->flush;
        loadWriteModules() unless defined $writeModulesLoaded or inputWaits(idleAfter);
        next;
    }
    push @pending, $argument;
}
