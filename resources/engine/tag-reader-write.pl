# The tag reader's write: a save's write, as the command-line program writes with -overwrite_original.
# (The tag reader is one program joined from its parts; see tag-reader.pl.)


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

# What GetInfo('Warning', 'Error') gives the writer after a file, as the command line asks for it,
# without the look through every tag found that costs it about a tenth of the write of a small
# file: the main Warning and Error as GetInfo converts them. Options that make GetInfo leave
# tags out (Exclude, Group#) take the look all the same.
sub writeErrors {
    my ($writer) = @_;
    my $options = $$writer{OPTIONS};
    return $writer->GetInfo('Warning', 'Error') if $$options{Exclude} or grep /^Group/, keys %$options;
    my $conversion = $$options{PrintConv} ? 'PrintConv' : 'ValueConv';
    my %info;
    for my $tag (qw(Warning Error)) {
        next unless defined $$writer{VALUE}{$tag};
        my $value = $writer->GetValue($tag, $conversion);
        $info{$tag} = $value if defined $value;
    }
    return \%info;
}

# Writes the files of a write whose new values are set; its status.
sub writeFiles {
    my ($writer, $write) = @_;
    my %counts = (good => 0, bad => 0, same => 0, created => 0, copied => 0);
    for my $file (@{$$write{files}}) {
        writeFile($writer, $write, $file, \%counts);
        printWriteErrors(writeErrors($writer), $file);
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

# Several writes in one request, each its own arguments and file, as separate commands would be:
# "-writeapart TOKEN", each write's arguments (options, tag assignments, -overwrite_original)
# followed by "-nextwrite" between writes, then the files, the Nth file the Nth write's. The
# writes, or undef when any is not one this writer takes: then none is run.
sub writesOfArguments {
    my (undef, $token, @arguments) = @_;
    return undef unless defined $token and $token =~ /^\w+$/;
    my @groups = ([]);
    for (@arguments) {
        if ($_ eq '-nextwrite') {
            push @groups, [];
        } else {
            push @{$groups[-1]}, $_;
        }
    }
    return undef if @{$groups[-1]} < @groups;
    my @files = splice @{$groups[-1]}, -scalar(@groups);
    my @writes;
    for my $i (0 .. $#groups) {
        # A write's own arguments name no file: the files come last.
        my $write = writeOfArguments(0, @{$groups[$i]}, $files[$i]) or return undef;
        return undef unless @{$$write{files}} == 1;
        push @writes, $write;
    }
    return {token => $token, writes => \@writes};
}

# Runs each write as its own command would run: after each, "{TOKEN N}" closes its output and
# "{TOKEN N STATUS}" its messages, N its place from 0. The highest status.
sub runWritesApart {
    my ($apart) = @_;
    my $status = 0;
    my $index = 0;
    for my $write (@{$$apart{writes}}) {
        my $one = eval { runWrite($write) };
        unless (defined $one) {
            (my $reason = $@ // 'failed') =~ s/ at \S+ line \d+.*//s;
            $reason =~ s/\s+$//;
            print STDERR "Error: $reason - $$write{files}[0]\n";
            %lastWriter = ();
            $one = 1;
        }
        $status = $one if $one > $status;
        print "{$$apart{token} $index}\n";
        print STDERR "{$$apart{token} $index $one}\n";
        ++$index;
    }
    return $status;
}
