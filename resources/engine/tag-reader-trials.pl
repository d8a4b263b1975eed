# The tag reader's trials: a save's write tried into a sample held in memory, and read back.
# (The tag reader is one program joined from its parts; see tag-reader.pl.)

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

