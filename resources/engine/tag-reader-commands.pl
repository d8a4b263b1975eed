# The tag reader's commands: what it reads on standard input, and the loop that runs them.
# (The tag reader is one program joined from its parts; see tag-reader.pl.)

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
    } elsif (@rest and $rest[0] eq '-writeapart') {
        my $apart = loadWriteModules() ? writesOfArguments(@rest) : undef;
        if ($apart) {
            $status = runWritesApart($apart);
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
