<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>ウィンドウを開かずに、レッスンを音のファイル OUT に書き出します。横に WebVTT と LRC の字幕と章の一覧も書きます。保存されている声とレッスンの設定を使います。</source>
        <translation>Write a lesson to the sound file OUT, with WebVTT and LRC subtitles and a chapter list beside it, without opening a window. The stored voices and lesson settings are used.</translation>
    </message>
    <message>
        <source>--export-lesson と使います: ページを取るデッキ（省略時は保存されているデッキ）。</source>
        <translation>With --export-lesson: the deck to take the pages from (default: the stored deck).</translation>
    </message>
    <message>
        <source>--export-lesson と使います: ページの順番どおりか、どのページも一度ずつ無作為な順番か。</source>
        <translation>With --export-lesson: the pages in page order or each once in a random order.</translation>
    </message>
    <message>
        <source>--export-lesson と使います: デッキの最初の N ページだけ。</source>
        <translation>With --export-lesson: only the first N pages of the deck.</translation>
    </message>
    <message>
        <source>--export-lesson と使います: 各ページを続けて何回行うか。</source>
        <translation>With --export-lesson: how many times each page is done, one after the other.</translation>
    </message>
    <message>
        <source>--export-lesson と使います: 音の形式（省略時は OUT の拡張子で、拡張子がなければ opus）。</source>
        <translation>With --export-lesson: the sound format (default: by OUT&apos;s ending, else opus).</translation>
    </message>
    <message>
        <source>二つの言語のフレーズを、読み上げる声とともに学びます。</source>
        <translation>Study phrases in two languages with spoken voices.</translation>
    </message>
    <message>
        <source>このヘルプを表示します。</source>
        <translation>Displays help on commandline options.</translation>
    </message>
    <message>
        <source>版を表示します。</source>
        <translation>Displays version information.</translation>
    </message>
    <message>
        <source>起動してデッキの最初のページを表示し、そのページ番号とタイトルを出力して終了します。</source>
        <translation>Start, show the first page of the deck, print its page counter and title, and quit.</translation>
    </message>
    <message>
        <source>開くデッキのファイル（.csv はカンマ区切り、ほかはタブ区切り）。</source>
        <translation>A deck file to open (.csv: comma, else tab).</translation>
    </message>
    <message>
        <source>--export-lesson のデッキは --deck で指定します。</source>
        <translation>--export-lesson takes its deck with --deck.</translation>
    </message>
    <message>
        <source>開けるデッキは一度に一つです: %1</source>
        <translation>One deck at a time: %1</translation>
    </message>
    <message>
        <source>--%1 は --export-lesson と一緒にだけ使えます。</source>
        <translation>--%1 works only with --export-lesson.</translation>
    </message>
    <message>
        <source>--export-lesson には、書き出す音のファイルの名前が要ります。</source>
        <translation>--export-lesson needs the name of the sound file to write.</translation>
    </message>
    <message>
        <source>--order に指定できるのは page か random です（「%1」は指定できません）。</source>
        <translation>--order takes page or random, not &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>--%1 に指定できるのは 1 以上の整数です（「%2」は指定できません）。</source>
        <translation>--%1 takes a whole number from 1 on, not &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>--format に指定できるのは %1 です（「%2」は指定できません）。</source>
        <translation>--format takes %1, not &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>オプションの一覧は &apos;cardeon --help&apos; で表示されます。</source>
        <translation>Try &apos;cardeon --help&apos; for the options.</translation>
    </message>
    <message>
        <source>「%1」は %2 のファイルの名前ですが、--format は %3 です。名前か --format のどちらかを合わせてください。</source>
        <translation>%1 is the name of a %2 file, but --format is %3: make the name and --format agree.</translation>
    </message>
    <message>
        <source>ウィンドウを開かずに、学習したページごとに一行（タイトル、テキスト、状態、次の復習日、安定度、難しさ、復習の回数、忘れた回数、最後の復習）を CSV ファイル FILE に書き出します。</source>
        <translation>Write one row for each studied page (title, texts, state, due date, stability, difficulty, reviews, lapses, last review) to the CSV file FILE, without opening a window.</translation>
    </message>
    <message>
        <source>--study-export はデッキを取りません。</source>
        <translation>--study-export takes no deck.</translation>
    </message>
    <message>
        <source>--export-lesson と使います: 今日の復習だけ。期限の来たページを期限を最も過ぎたものから、そのあと学習の設定の1日の数までの新しいページ。</source>
        <translation>With --export-lesson: today&apos;s review only: the deck&apos;s pages that are due, the most overdue first, then the new pages of the day (the study settings&apos; daily limit).</translation>
    </message>
    <message>
        <source>--due のページは期限の順に書き出します。--order random とは使えません。</source>
        <translation>--due takes the pages in the order they are due, not with --order random.</translation>
    </message>
    <message>
        <source>ウィンドウを開かずに、ほかの学習ソフトのパッケージ（.apkg / .colpkg）か CSV ファイル FILE から、新しいデッキと採点の履歴を取り込みます。</source>
        <translation>Imports a new deck and its review history from another study program&apos;s package (.apkg / .colpkg) or CSV file FILE, without opening a window.</translation>
    </message>
    <message>
        <source>--import と使います: 書き出す新しいデッキ（省略時は FILE の隣に .csv で）。既にあるファイルは上書きしません。</source>
        <translation>With --import: the new deck to write (by default beside FILE, as .csv). A file that exists is never overwritten.</translation>
    </message>
    <message>
        <source>--import はデッキを取りません。新しいデッキは --out で指定します。</source>
        <translation>--import takes no deck. Name the new deck with --out.</translation>
    </message>
    <message>
        <source>--out は --import と一緒にだけ使えます。</source>
        <translation>--out can only be used with --import.</translation>
    </message>
</context>
<context>
    <name>ControlNames</name>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>SubTitle</source>
        <translation>SubTitle</translation>
    </message>
    <message>
        <source>1st Language用のVoiceを設定する</source>
        <translation>Set the voice for the 1st Language</translation>
    </message>
    <message>
        <source>1st Language</source>
        <translation>1st Language</translation>
    </message>
    <message>
        <source>2nd Language用のVoiceを設定する</source>
        <translation>Set the voice for the 2nd Language</translation>
    </message>
    <message>
        <source>2nd Language</source>
        <translation>2nd Language</translation>
    </message>
    <message>
        <source>Memorandum</source>
        <translation>Memorandum</translation>
    </message>
    <message>
        <source>ページ操作</source>
        <translation>Page turning</translation>
    </message>
    <message>
        <source>音声読み上げ</source>
        <translation>Text to speech</translation>
    </message>
    <message>
        <source>レッスン</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>一時停止／再開</source>
        <translation>Pause or resume</translation>
    </message>
    <message>
        <source>ストップ</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>1st Languageを読み上げる</source>
        <translation>Read the 1st Language aloud</translation>
    </message>
    <message>
        <source>2nd Languageを読み上げる</source>
        <translation>Read the 2nd Language aloud</translation>
    </message>
    <message>
        <source>次のページに移動する</source>
        <translation>Go to the next page</translation>
    </message>
    <message>
        <source>前のページに移動する</source>
        <translation>Go to the previous page</translation>
    </message>
    <message>
        <source>ページのランダム選択</source>
        <translation>Go to a random page</translation>
    </message>
    <message>
        <source>非表示項目の表示／非表示</source>
        <translation>Show or hide the hidden fields</translation>
    </message>
    <message>
        <source>ページ順レッスン</source>
        <translation>Lesson in page order</translation>
    </message>
    <message>
        <source>ランダムレッスン</source>
        <translation>Lesson in random order</translation>
    </message>
    <message>
        <source>最初のページに移動する</source>
        <translation>Go to the first page</translation>
    </message>
    <message>
        <source>最後のページに移動する</source>
        <translation>Go to the last page</translation>
    </message>
    <message>
        <source>音声ON/OFF</source>
        <translation>Sound on or off</translation>
    </message>
    <message>
        <source>区切り線</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>ステータスバー</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>マスター音量</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>ウェーブ音量</source>
        <translation>Wave volume</translation>
    </message>
    <message>
        <source>マスター</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>ウェーブ</source>
        <translation>Wave</translation>
    </message>
    <message>
        <source>読み上げランプ</source>
        <translation>Speech lamp</translation>
    </message>
    <message>
        <source>口</source>
        <translation>Mouth</translation>
    </message>
</context>
<context>
    <name>DataFileDialogs</name>
    <message>
        <source>CSV (カンマ区切り)(*.csv)</source>
        <translation>CSV, comma-separated (*.csv)</translation>
    </message>
    <message>
        <source>テキスト (タブ区切り)(*.txt)</source>
        <translation>Text, tab-separated (*.txt)</translation>
    </message>
    <message>
        <source>データファイルを開く</source>
        <translation>Open Data File</translation>
    </message>
    <message>
        <source>新規データファイルの作成</source>
        <translation>New Data File</translation>
    </message>
    <message>
        <source>デッキの保存</source>
        <translation>Save Deck</translation>
    </message>
    <message>
        <source>TSV (タブ区切り)(*.tsv)</source>
        <translation>TSV, tab-separated (*.tsv)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>DeckRefusalText</name>
    <message>
        <source>%1行目: 項目が5つを超えています。項目の中の%2は、その項目を &quot; で囲むと文字として読まれます。</source>
        <translation>Line %1: more than 5 fields. A %2 inside a field is read as text when the field is enclosed in &quot;.</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>tab</translation>
    </message>
    <message>
        <source>カンマ</source>
        <translation>comma</translation>
    </message>
    <message>
        <source>%1行目: %2の項目が%3バイトを超えています。</source>
        <translation>Line %1: the %2 field is longer than %3 bytes.</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前付きパイプ</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>デバイス</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>特殊なファイル</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>%1 は%2です。データファイルとして読めるのは普通のファイルだけです。</source>
        <translation>%1 is %2. Only ordinary files can be read as data files.</translation>
    </message>
    <message>
        <source>%1行目で開いた &quot; が閉じていません。</source>
        <translation>The &quot; opened on line %1 is never closed.</translation>
    </message>
    <message>
        <source>%1 がありません。</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 を読む権限がありません。</source>
        <translation>You have no permission to read %1.</translation>
    </message>
    <message>
        <source>%1 を読めません。</source>
        <translation>%1 cannot be read.</translation>
    </message>
    <message>
        <source>%1 を読めません（%2）。</source>
        <translation>%1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>%1 はテキストのファイルではありません（UTF-8 でも Shift-JIS でもありません）。</source>
        <translation>%1 is not a text file (neither UTF-8 nor Shift-JIS).</translation>
    </message>
    <message>
        <source>%1 は読んでいる間に書き換えられ続けました。保存が終わってから、もう一度開いてください。</source>
        <translation>%1 kept changing while it was read. Open it again once it has been saved.</translation>
    </message>
    <message>
        <source>%1 は大きすぎて読めません。</source>
        <translation>%1 is too large to read.</translation>
    </message>
</context>
<context>
    <name>FeedbackText</name>
    <message>
        <source>声が聞こえませんでした。マイクと音量を確かめてください。</source>
        <translation>No voice was heard. Check the microphone and its volume.</translation>
    </message>
    <message>
        <source>全部の語が聞き取れました。</source>
        <translation>Every word was heard.</translation>
    </message>
    <message>
        <source>聞き取れなかった語: %1。</source>
        <translation>Words not heard: %1.</translation>
    </message>
    <message>
        <source>話し始め: %1 秒後（もっと早く）。</source>
        <translation>Started %1 s after the model (start sooner).</translation>
    </message>
    <message>
        <source>話し始め: %1 秒後。</source>
        <translation>Started %1 s after the model.</translation>
    </message>
    <message>
        <source>速さ: お手本の %1 倍（ゆっくり）。</source>
        <translation>Pace: %1 times the model&apos;s (slow).</translation>
    </message>
    <message>
        <source>速さ: お手本の %1 倍（速い）。</source>
        <translation>Pace: %1 times the model&apos;s (fast).</translation>
    </message>
    <message>
        <source>速さ: お手本と同じくらい。</source>
        <translation>Pace: about the model&apos;s.</translation>
    </message>
    <message>
        <source>音量: 小さすぎます。</source>
        <translation>Volume: too quiet.</translation>
    </message>
    <message>
        <source>音量: 大きすぎて音が割れています。</source>
        <translation>Volume: so loud that it is clipped.</translation>
    </message>
    <message>
        <source>音量: 良好。</source>
        <translation>Volume: good.</translation>
    </message>
    <message>
        <source>サウンドサーバーに接続できないため録音できません。</source>
        <translation>Cannot record: the sound server does not answer.</translation>
    </message>
    <message>
        <source>録音できるマイクが見つかりません。</source>
        <translation>Cannot record: no microphone was found.</translation>
    </message>
    <message>
        <source>マイクの使用が許可されていないため録音できません。</source>
        <translation>Cannot record: the microphone may not be used.</translation>
    </message>
    <message>
        <source>録音中にマイクが外れました。</source>
        <translation>The microphone went away during the take.</translation>
    </message>
    <message>
        <source>録音中にサウンドサーバーとの接続が切れました。</source>
        <translation>The sound server went away during the take.</translation>
    </message>
    <message>
        <source>● 録音中: 今のフレーズを言ってください。</source>
        <translation>● Recording: say the phrase now.</translation>
    </message>
    <message>
        <source>確認中…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>このページにはまだ残した録音がありません。言い返し練習(F12)で録音できます。</source>
        <translation>This page has no kept take yet. Shadowing (F12) records one.</translation>
    </message>
</context>
<context>
    <name>ImportErrorText</name>
    <message>
        <source>ファイルを読めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>学習パッケージ（.apkg / .colpkg）でもテキストのファイルでもありません。</source>
        <translation>This is neither a study package (.apkg / .colpkg) nor a text file.</translation>
    </message>
    <message>
        <source>パッケージが壊れています（zip として読めません）。</source>
        <translation>The package is damaged (it cannot be read as a zip).</translation>
    </message>
    <message>
        <source>パッケージの中身が大きすぎます。壊れているか、取り込めない大きさです。</source>
        <translation>The package&apos;s contents are too large: damaged, or larger than an import takes.</translation>
    </message>
    <message>
        <source>パッケージに、フォルダーの外を指す名前の項目があります。安全のため取り込みません。</source>
        <translation>The package holds an entry named to lie outside its folder. For safety it is not imported.</translation>
    </message>
    <message>
        <source>パッケージにノートの集まり（collection）がありません。</source>
        <translation>The package holds no collection of notes.</translation>
    </message>
    <message>
        <source>この版のパッケージは読めません。</source>
        <translation>Packages of this version cannot be read.</translation>
    </message>
    <message>
        <source>パッケージのデータベースが壊れているか、暗号化されています。</source>
        <translation>The package&apos;s database is damaged or encrypted.</translation>
    </message>
    <message>
        <source>取り込むノートがありません。</source>
        <translation>There are no notes to import.</translation>
    </message>
    <message>
        <source>テキストのファイルとして読めません（UTF-8 でも Shift-JIS でもありません）。</source>
        <translation>The file cannot be read as text (it is neither UTF-8 nor Shift-JIS).</translation>
    </message>
    <message>
        <source>ノートが多すぎて一つのデッキに入りません。</source>
        <translation>There are too many notes for one deck.</translation>
    </message>
    <message>
        <source>一時フォルダーを作れません。</source>
        <translation>A temporary folder cannot be made.</translation>
    </message>
    <message>
        <source>書き出すデッキのファイルがすでにあります。上書きはしません。</source>
        <translation>The deck file to write exists already. It is not overwritten.</translation>
    </message>
    <message>
        <source>デッキのファイルを書けません。</source>
        <translation>The deck file cannot be written.</translation>
    </message>
    <message>
        <source>取り込みを取り消しました。</source>
        <translation>The import was cancelled.</translation>
    </message>
</context>
<context>
    <name>ImportRun</name>
    <message numerus="yes">
        <source>%n ページのデッキを %1 に書きました。</source>
        <translation>
            <numerusform>Wrote a deck of %n page to %1.</numerusform>
            <numerusform>Wrote a deck of %n pages to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>長すぎる欄を %n 個、入る長さで切りました。</source>
        <translation>
            <numerusform>Cut %n field that was too long to the length a field holds.</numerusform>
            <numerusform>Cut %n fields that were too long to the length a field holds.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 回の採点の履歴を取り込みました。</source>
        <translation>
            <numerusform>Imported a review history of %n review.</numerusform>
            <numerusform>Imported a review history of %n reviews.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 回の採点は、前の取り込みで取り込み済みでした。</source>
        <translation>
            <numerusform>%n review was imported already by an earlier import.</numerusform>
            <numerusform>%n reviews were imported already by an earlier import.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>手動の日程変更や詰め込み学習の %n 回の記録は、採点ではないので取り込みませんでした。</source>
        <translation>
            <numerusform>%n entry of manual rescheduling or cramming was left out, as it is no grade.</numerusform>
            <numerusform>%n entries of manual rescheduling or cramming were left out, as they are no grades.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LessonExportCommand</name>
    <message>
        <source>Text-To-Speechエンジンをインストールしてください。</source>
        <translation>Please install a text-to-speech engine.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1/%2 ページ</source>
        <translation><byte value="xd"/>%1/%2 pages</translation>
    </message>
    <message>
        <source>、残り %1</source>
        <translation>, %1 left</translation>
    </message>
    <message numerus="yes">
        <source>%n ページ、音の長さ %1:</source>
        <translation>
            <numerusform>%n page, %1 of sound:</numerusform>
            <numerusform>%n pages, %1 of sound:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 には今日復習するページがありません。</source>
        <translation>No page of %1 is due today.</translation>
    </message>
</context>
<context>
    <name>LessonExporter</name>
    <message>
        <source>書き出すページがありません。</source>
        <translation>There are no pages to export.</translation>
    </message>
    <message>
        <source>書き出しを取り消しました。ファイルは作られていません。</source>
        <translation>The export was cancelled. No file was written.</translation>
    </message>
    <message>
        <source>一度に書き出せるのは %L1 ページ分までです（%L2 ページを %L3 回ずつで %L4 ページ分）。</source>
        <translation>One lesson holds at most %L1 page turns (%L2 pages done %L3 times each make %L4).</translation>
    </message>
    <message>
        <source>「%1」はページを読んでいるデッキなので、書き出しで置き換えません。別の名前を付けてください。</source>
        <translation>%1 is the deck the pages are read from, so the export does not write over it: choose another name.</translation>
    </message>
    <message>
        <source>「%1」は書き出す字幕の名前と同じです。音のファイルには %2 のような名前を付けてください。</source>
        <translation>%1 is also the name of the export&apos;s subtitles: give the sound file a name such as %2.</translation>
    </message>
</context>
<context>
    <name>LessonRunner</name>
    <message>
        <source>ツールバーの「設定」→「レッスン」で
読み上げの設定をしてください</source>
        <translation>Choose what the lesson reads aloud
under Settings &gt; Lesson.</translation>
    </message>
</context>
<context>
    <name>LinkTargets</name>
    <message>
        <source>how.html</source>
        <extracomment>The file of the how-to page in the interface&apos;s language: how_en.html is the English one.</extracomment>
        <translation>how_en.html</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MEMO</source>
        <extracomment>The name of the Memorandum label&apos;s picture: MEMO_EN is spelled &quot;Memorandum&quot;.</extracomment>
        <translation>MEMO_EN</translation>
    </message>
</context>
<context>
    <name>MenuTable</name>
    <message>
        <source>新規作成(&amp;N)...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>MS Agentのアニメーションを終了する(&amp;A)</source>
        <translation>Close the &amp;Agent Character</translation>
    </message>
    <message>
        <source>cardeonの終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>次のページ(&amp;N)</source>
        <translation>&amp;Next Page</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>前のページ(&amp;B)</source>
        <translation>&amp;Previous Page</translation>
    </message>
    <message>
        <source>最初のぺージ(&amp;F)</source>
        <translation>&amp;First Page</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>最後のページ(&amp;L)</source>
        <translation>&amp;Last Page</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>ランダムページ選択(&amp;R)</source>
        <translation>&amp;Random Page</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>非表示項目の表示／非表示(&amp;D)</source>
        <translation>&amp;Show/Hide Hidden Fields</translation>
    </message>
    <message>
        <source>F4</source>
        <translation>F4</translation>
    </message>
    <message>
        <source>1st Languageを読み上げる(&amp;1)</source>
        <translation>Read &amp;1st Language Aloud</translation>
    </message>
    <message>
        <source>Shift+Up</source>
        <translation>Shift+Up</translation>
    </message>
    <message>
        <source>2nd Languageを読み上げる(&amp;2)</source>
        <translation>Read &amp;2nd Language Aloud</translation>
    </message>
    <message>
        <source>Shift+Down</source>
        <translation>Shift+Down</translation>
    </message>
    <message>
        <source>一時停止(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Shift+Right</source>
        <translation>Shift+Right</translation>
    </message>
    <message>
        <source>ストップ(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Shift+Left</source>
        <translation>Shift+Left</translation>
    </message>
    <message>
        <source>クリップボードの中身を読み上げる</source>
        <translation>Read &amp;Clipboard Aloud</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>ノーマルレッスン(&amp;P)</source>
        <translation>Lesson in &amp;Page Order</translation>
    </message>
    <message>
        <source>F6</source>
        <translation>F6</translation>
    </message>
    <message>
        <source>ランダムレッスン(&amp;R)</source>
        <translation>Lesson in &amp;Random Order</translation>
    </message>
    <message>
        <source>F7</source>
        <translation>F7</translation>
    </message>
    <message>
        <source>1st Language(&amp;1)...</source>
        <translation>&amp;1st Language Voice...</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>2nd Language(&amp;2)...</source>
        <translation>&amp;2nd Language Voice...</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>表示項目/非表示項目(&amp;D)...</source>
        <translation>Field &amp;Display...</translation>
    </message>
    <message>
        <source>レッスン(&amp;P)...</source>
        <translation>&amp;Lesson...</translation>
    </message>
    <message>
        <source>設定の初期化</source>
        <translation>&amp;Reset Settings...</translation>
    </message>
    <message>
        <source>1st Lang.と2nd Lang.のテキストを入れ替える</source>
        <translation>Swa&amp;p 1st and 2nd Language Texts</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;H)</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About cardeon</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ページ操作(&amp;C)</source>
        <translation>&amp;Page</translation>
    </message>
    <message>
        <source>音声読み上げ(&amp;P)</source>
        <translation>&amp;Speech</translation>
    </message>
    <message>
        <source>レッスン(&amp;L)</source>
        <translation>&amp;Lesson</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>Se&amp;ttings</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>文字を大きくする(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>文字を小さくする(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>文字を標準の大きさに戻す(&amp;Z)</source>
        <translation>Reset &amp;Zoom</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>読み上げ中の単語を強調表示する(&amp;W)</source>
        <translation>Highlight Spoken &amp;Words</translation>
    </message>
    <message>
        <source>キャラクターを表示する(&amp;M)</source>
        <translation>Show &amp;Merlin</translation>
    </message>
    <message>
        <source>レッスンをファイルに書き出す(&amp;E)...</source>
        <translation>&amp;Export Lesson to File...</translation>
    </message>
    <message>
        <source>ページの編集(&amp;P)...</source>
        <translation>Edit &amp;Pages...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>復習レッスン(&amp;V)</source>
        <translation>Re&amp;view Lesson</translation>
    </message>
    <message>
        <source>F8</source>
        <translation>F8</translation>
    </message>
    <message>
        <source>もう一度(&amp;1)</source>
        <translation>&amp;1 Again</translation>
    </message>
    <message>
        <source>Alt+1</source>
        <translation>Alt+1</translation>
    </message>
    <message>
        <source>難しい(&amp;2)</source>
        <translation>&amp;2 Hard</translation>
    </message>
    <message>
        <source>Alt+2</source>
        <translation>Alt+2</translation>
    </message>
    <message>
        <source>正解(&amp;3)</source>
        <translation>&amp;3 Good</translation>
    </message>
    <message>
        <source>Alt+3</source>
        <translation>Alt+3</translation>
    </message>
    <message>
        <source>簡単(&amp;4)</source>
        <translation>&amp;4 Easy</translation>
    </message>
    <message>
        <source>Alt+4</source>
        <translation>Alt+4</translation>
    </message>
    <message>
        <source>次の復習ページ(&amp;N)</source>
        <translation>&amp;Next Due Page</translation>
    </message>
    <message>
        <source>F9</source>
        <translation>F9</translation>
    </message>
    <message>
        <source>統計(&amp;S)...</source>
        <translation>&amp;Statistics...</translation>
    </message>
    <message>
        <source>学習の記録を書き出す(&amp;E)...</source>
        <translation>&amp;Export Study Record...</translation>
    </message>
    <message>
        <source>学習の設定(&amp;O)...</source>
        <translation>Study &amp;Options...</translation>
    </message>
    <message>
        <source>学習(&amp;U)</source>
        <translation>St&amp;udy</translation>
    </message>
    <message>
        <source>言い返し練習(シャドーイング)(&amp;H)</source>
        <translation>S&amp;hadowing</translation>
    </message>
    <message>
        <source>F12</source>
        <translation>F12</translation>
    </message>
    <message>
        <source>取り込み(&amp;I)...</source>
        <translation>&amp;Import...</translation>
    </message>
    <message>
        <source>漢字にふりがなを付ける(&amp;F)</source>
        <translation>&amp;Furigana over Kanji</translation>
    </message>
    <message>
        <source>最後の録音をもう一度聞く(&amp;K)</source>
        <translation>Play the last &amp;kept take again</translation>
    </message>
    <message>
        <source>Shift+F12</source>
        <translation>Shift+F12</translation>
    </message>
</context>
<context>
    <name>PageTableModel</name>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>SubTitle</source>
        <translation>SubTitle</translation>
    </message>
    <message>
        <source>1st Language</source>
        <translation>1st Language</translation>
    </message>
    <message>
        <source>2nd Language</source>
        <translation>2nd Language</translation>
    </message>
    <message>
        <source>Memorandum</source>
        <translation>Memorandum</translation>
    </message>
</context>
<context>
    <name>RecordingLessonHost</name>
    <message>
        <source>「%1」を音声にできませんでした。音声の設定を確かめてください。</source>
        <translation>&quot;%1&quot; could not be turned into speech. Please check the voice settings.</translation>
    </message>
    <message>
        <source>音声のサンプリングレート（%1 Hz）が書き出しの %2 Hz と違います。</source>
        <translation>The voice&apos;s sample rate (%1 Hz) differs from the export&apos;s %2 Hz.</translation>
    </message>
</context>
<context>
    <name>SoundFileWriter</name>
    <message>
        <source>ディスクの空きが足りないため、「%1」を書き出せませんでした。</source>
        <translation>&quot;%1&quot; could not be written because the disk is full.</translation>
    </message>
    <message>
        <source>フォルダー「%1」に書き込めないため、「%2」を書き出せませんでした（%3）。</source>
        <translation>&quot;%2&quot; could not be written because the folder &quot;%1&quot; cannot be written to (%3).</translation>
    </message>
    <message>
        <source>「%1」を書き出せませんでした（%2）。</source>
        <translation>&quot;%1&quot; could not be written (%2).</translation>
    </message>
    <message>
        <source>フォルダー「%1」がないため、「%2」を書き出せませんでした。</source>
        <translation>&quot;%2&quot; could not be written because the folder &quot;%1&quot; does not exist.</translation>
    </message>
</context>
<context>
    <name>SoundServerStatus</name>
    <message>
        <source>サウンドサーバーに接続できません</source>
        <translation>No sound server</translation>
    </message>
</context>
<context>
    <name>StatisticsTexts</name>
    <message>
        <source>1日の復習数（過去30日）</source>
        <translation>Reviews a day (last 30 days)</translation>
    </message>
    <message>
        <source>復習予定のページ（今後30日）</source>
        <translation>Pages due (next 30 days)</translation>
    </message>
    <message>
        <source>記憶率</source>
        <translation>Retention</translation>
    </message>
    <message>
        <source>状態ごとのページ数</source>
        <translation>Pages by state</translation>
    </message>
    <message numerus="yes">
        <source>過去30日間に %n 回復習しました。</source>
        <translation>
            <numerusform>%n review in the last 30 days.</numerusform>
            <numerusform>%n reviews in the last 30 days.</numerusform>
        </translation>
    </message>
    <message>
        <source>今日は %1 回、最も多い日は %2 回です。</source>
        <translation> Today: %1, the busiest day: %2.</translation>
    </message>
    <message numerus="yes">
        <source>今後30日間に %n ページの復習が予定されています。</source>
        <translation>
            <numerusform>%n page is due in the next 30 days.</numerusform>
            <numerusform>%n pages are due in the next 30 days.</numerusform>
        </translation>
    </message>
    <message>
        <source>今日（期限切れを含む）は %1 ページです。</source>
        <translation> Today (overdue included): %1.</translation>
    </message>
    <message>
        <source>過去30日間に復習段階のページの復習がないため、記憶率はまだ測れません。目標は %1% です。</source>
        <translation>No page in review was reviewed in the last 30 days, so retention cannot be measured yet. The goal is %1%.</translation>
    </message>
    <message numerus="yes">
        <source>過去30日間の %n 回の復習で思い出せた割合は %1% です。</source>
        <translation>
            <numerusform>%1% recalled in %n review in the last 30 days.</numerusform>
            <numerusform>%1% recalled in %n reviews in the last 30 days.</numerusform>
        </translation>
    </message>
    <message>
        <source>目標は %1% です。</source>
        <translation> The goal is %1%.</translation>
    </message>
    <message>
        <source>未学習 %1、学習中 %2、復習 %3、再学習 %4 ページ。</source>
        <translation>Pages: new %1, learning %2, review %3, relearning %4.</translation>
    </message>
    <message>
        <source>未学習</source>
        <translation>New</translation>
    </message>
    <message>
        <source>学習中</source>
        <translation>Learning</translation>
    </message>
    <message>
        <source>復習</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>再学習</source>
        <translation>Relearning</translation>
    </message>
    <message>
        <source>実際</source>
        <translation>Measured</translation>
    </message>
    <message>
        <source>目標</source>
        <translation>Goal</translation>
    </message>
</context>
<context>
    <name>StudyExport</name>
    <message>
        <source>書き込めません: %1</source>
        <translation>Cannot write: %1</translation>
    </message>
    <message>
        <source>%1 を開けません: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1 に書き込めません: %2</source>
        <translation>Cannot write to %1: %2</translation>
    </message>
</context>
<context>
    <name>StudyExportCommand</name>
    <message numerus="yes">
        <source>%n 件のページを %1 に書き出しました。</source>
        <translation>
            <numerusform>Wrote %n page to %1.</numerusform>
            <numerusform>Wrote %n pages to %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StudyService</name>
    <message>
        <source>学習の記録に書き込めません。採点はメモリーに保ち、書き込めるようになったら書き込みます。</source>
        <translation>The study record cannot be written. Grades are kept in memory and written as soon as it can be written again.</translation>
    </message>
    <message>
        <source>学習の記録が壊れていたため %1 に写し、新しく始めました。読み取れた採点は引き継ぎました。</source>
        <translation>The study record was damaged, so it was copied to %1 and a new one was started. The grades that could still be read were carried over.</translation>
    </message>
    <message>
        <source>学習の記録に書き込めません（%1）。採点はメモリーに保ち、書き込めるようになったら書き込みます。</source>
        <translation>The study record cannot be written (%1). Grades are kept in memory and written as soon as it can be written again.</translation>
    </message>
    <message numerus="yes">
        <source>メモリーに保っていた %n 件の採点を学習の記録に書き込みました。</source>
        <translation>
            <numerusform>The %n grade kept in memory was written to the study record.</numerusform>
            <numerusform>The %n grades kept in memory were written to the study record.</numerusform>
        </translation>
    </message>
    <message>
        <source>学習の記録に書き込めないため、採点の履歴を取り込めませんでした。</source>
        <translation>The review history could not be imported because the study record cannot be written.</translation>
    </message>
    <message>
        <source>採点の履歴を取り込めませんでした（%1）。</source>
        <translation>The review history could not be imported (%1).</translation>
    </message>
    <message>
        <source>学習の記録に書き込めません（%1）。</source>
        <translation>The study record cannot be written (%1).</translation>
    </message>
    <message>
        <source>学習の記録 %1 に書き込めません（%2）。採点はメモリーに保ち、書き込めるようになったら書き込みます。</source>
        <translation>The study record %1 cannot be written (%2). Grades are kept in memory and written as soon as it can be written again.</translation>
    </message>
    <message>
        <source>学習の記録 %1 が壊れていたため %2 に写し、新しく始めました。読み取れた採点は引き継ぎました。</source>
        <translation>The study record %1 was damaged, so it was copied to %2 and a new one was started. The grades that could still be read were carried over.</translation>
    </message>
    <message>
        <source>フォルダーを作れません</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>学習の記録 %1 は新しい版の cardeon で書かれています。読むだけにして、採点は記録しません。</source>
        <translation>The study record %1 was written by a newer version of cardeon. It is only read, and grades are not recorded.</translation>
    </message>
    <message>
        <source>読み取り専用です</source>
        <translation>read-only</translation>
    </message>
</context>
<context>
    <name>StudyStatusText</name>
    <message>
        <source>復習 %1・新規 %2・習得 %3</source>
        <translation>Due %1 · New %2 · Learned %3</translation>
    </message>
    <message>
        <source>次回 %1</source>
        <translation>Next %1</translation>
    </message>
    <message>
        <source>%1・復習 %2・新規 %3</source>
        <translation>%1 · Due %2 · New %3</translation>
    </message>
    <message>
        <source>%1・%2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>今日の復習は終わりました</source>
        <translation>Today&apos;s review is done</translation>
    </message>
</context>
<context>
    <name>TakeStore</name>
    <message>
        <source>録音を保存するフォルダ %1 を作れません。</source>
        <translation>Cannot make the folder %1 for the takes.</translation>
    </message>
    <message>
        <source>録音を %1 に保存できません: %2</source>
        <translation>Cannot save the take as %1: %2</translation>
    </message>
    <message>
        <source>録音を %1 に保存できません（ディスクがいっぱいかもしれません）。</source>
        <translation>Cannot save the take as %1 (the disk may be full).</translation>
    </message>
    <message>
        <source>録音を %1 に保存できません。</source>
        <translation>Cannot save the take as %1.</translation>
    </message>
</context>
<context>
    <name>ToolTipTable</name>
    <message>
        <source>一時停止
／再開</source>
        <translation>Pause /
Resume</translation>
    </message>
    <message>
        <source>ストップ</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>1st Languageを
読み上げる</source>
        <translation>Read the 1st
Language aloud</translation>
    </message>
    <message>
        <source>2nd Languageを
読み上げる</source>
        <translation>Read the 2nd
Language aloud</translation>
    </message>
    <message>
        <source>次のページに
移動する</source>
        <translation>Go to the
next page</translation>
    </message>
    <message>
        <source>前のページに
移動する</source>
        <translation>Go to the
previous page</translation>
    </message>
    <message>
        <source>ページの
ランダム選択</source>
        <translation>Go to a
random page</translation>
    </message>
    <message>
        <source>非表示項目の
表示／非表示</source>
        <translation>Show / hide the
hidden fields</translation>
    </message>
    <message>
        <source>ページ順
レッスン</source>
        <translation>Lesson in
page order</translation>
    </message>
    <message>
        <source>ランダム
レッスン</source>
        <translation>Lesson in
random order</translation>
    </message>
    <message>
        <source>最初のページに
移動する</source>
        <translation>Go to the
first page</translation>
    </message>
    <message>
        <source>最後のページに
移動する</source>
        <translation>Go to the
last page</translation>
    </message>
    <message>
        <source>音声ON/OFF</source>
        <translation>Sound on/off</translation>
    </message>
    <message>
        <source>1st Language用の
Voiceを設定する</source>
        <translation>Set the voice for
the 1st Language</translation>
    </message>
    <message>
        <source>2nd Language用の
Voiceを設定する</source>
        <translation>Set the voice for
the 2nd Language</translation>
    </message>
</context>
<context>
    <name>UnopenedAddress</name>
    <message>
        <source>メールのプログラムが見つからないため、メールを作れませんでした。
次のアドレスに送ってください。</source>
        <translation>No mail program was found, so no mail could be started.
Please write to this address:</translation>
    </message>
    <message>
        <source>このファイルを開くプログラムが見つかりませんでした。
テキストエディターなどで次のファイルを開いてください。</source>
        <translation>No program was found to open this file.
Please open it in a text editor:</translation>
    </message>
    <message>
        <source>このページを開くプログラム（ウェブブラウザー）が見つかりませんでした。
ブラウザーで次の場所を開いてください。</source>
        <translation>No program (web browser) was found to open this page.
Please open it in a web browser:</translation>
    </message>
</context>
<context>
    <name>cardeon::deck::DeckBinding</name>
    <message>
        <source>column numbers are over max</source>
        <translation>A line of the data file has too many fields.</translation>
    </message>
    <message>
        <source>charactor numbers are over max</source>
        <translation>A field of the data file is too long.</translation>
    </message>
    <message>
        <source>ページ数が上限を超えたため、最初の%1ページだけを読み込みました。残りのページは読み込んでいません。</source>
        <translation>The data file has more pages than cardeon can hold, so only the first %1 pages were loaded. The rest were left out.</translation>
    </message>
    <message>
        <source>Can&apos;t read data</source>
        <translation>The data file could not be read.</translation>
    </message>
    <message>
        <source>ファイルが存在します。
別の名前で保存してください。</source>
        <translation>The file already exists.
Please choose another name.</translation>
    </message>
    <message>
        <source>ファイルを作成できませんでした。</source>
        <translation>The file could not be created.</translation>
    </message>
    <message>
        <source>入れ替えるテキストがありません。</source>
        <translation>There is no text to swap.</translation>
    </message>
    <message>
        <source>「%1」を読み込めなかったため、最近使ったファイルの一覧から外しました。</source>
        <translation>&quot;%1&quot; could not be read, so it was removed from the recent files.</translation>
    </message>
    <message>
        <source>「%1」を読み込めませんでした。</source>
        <translation>&quot;%1&quot; could not be read.</translation>
    </message>
    <message>
        <source>このファイルのページの区切りをたどれないため、ページの編集では保存できません。</source>
        <translation>The pages of this file cannot be told apart with certainty, so the page editor cannot save it.</translation>
    </message>
    <message>
        <source>新しいデータファイルを作りましたが、開くプログラムが見つかりませんでした。
テキストエディターなどで次のファイルを開いてください。</source>
        <translation>The new data file was created, but no program was found to open it.
Please open it in a text editor:</translation>
    </message>
</context>
<context>
    <name>cardeon::deck::DisplaySettingsDialog</name>
    <message>
        <source>表示項目/非表示項目</source>
        <translation>Field Display</translation>
    </message>
    <message>
        <source>ページ変更直後に表示する項目</source>
        <translation>Fields shown when the page changes</translation>
    </message>
    <message>
        <source>Title（常に表示）</source>
        <translation>Title (always shown)</translation>
    </message>
    <message>
        <source>SubTitle</source>
        <translation>SubTitle</translation>
    </message>
    <message>
        <source>1st Language</source>
        <translation>1st Language</translation>
    </message>
    <message>
        <source>2nd Language</source>
        <translation>2nd Language</translation>
    </message>
    <message>
        <source>Memorandom</source>
        <translation>Memorandum</translation>
    </message>
    <message>
        <source>データの１行目を項目名にする。</source>
        <translation>Use the first line of the data as field labels</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>cardeon::deck::PageEditor</name>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>ページを絞り込む文字</source>
        <translation>Text to filter the pages by</translation>
    </message>
    <message>
        <source>絞り込み(&amp;F):</source>
        <translation>&amp;Filter:</translation>
    </message>
    <message>
        <source>ページの一覧</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新しいデッキ(&amp;N)</source>
        <translation>&amp;New Deck</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ページを追加(&amp;A)</source>
        <translation>&amp;Add Page</translation>
    </message>
    <message>
        <source>ページを削除(&amp;D)</source>
        <translation>&amp;Delete Pages</translation>
    </message>
    <message>
        <source>上へ移動(&amp;P)</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>下へ移動(&amp;W)</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>選んだページ</source>
        <translation>Selected Page</translation>
    </message>
    <message>
        <source>読み上げ</source>
        <translation>Speak</translation>
    </message>
    <message>
        <source>%1を読み上げる</source>
        <translation>Read %1 aloud</translation>
    </message>
    <message>
        <source>ページを追加</source>
        <translation>Add Page</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>新しいデッキ</source>
        <translation>New Deck</translation>
    </message>
    <message>
        <source>ページの編集 - %1%2</source>
        <translation>Edit Pages - %1%2</translation>
    </message>
    <message numerus="yes">
        <source>%n ページ</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 / %n ページ</source>
        <translation>
            <numerusform>%1 of %n page</numerusform>
            <numerusform>%1 of %n pages</numerusform>
        </translation>
    </message>
    <message>
        <source>%1の変更</source>
        <translation>%1 Change</translation>
    </message>
    <message>
        <source>ページの追加</source>
        <translation>Add Page</translation>
    </message>
    <message numerus="yes">
        <source>%n ページの削除</source>
        <translation>
            <numerusform>Delete %n Page</numerusform>
            <numerusform>Delete %n Pages</numerusform>
        </translation>
    </message>
    <message>
        <source>ページの削除</source>
        <translation>Delete Page</translation>
    </message>
    <message>
        <source>ページの移動</source>
        <translation>Move Page</translation>
    </message>
    <message>
        <source>保存していない変更があります。変更を捨てますか？</source>
        <translation>There are unsaved changes. Do you want to discard them?</translation>
    </message>
    <message>
        <source>%1ページ目の%2が長すぎるため保存できません。</source>
        <translation>The %2 of page %1 is too long to be saved.</translation>
    </message>
    <message>
        <source>「%1」は読み込んだ後にほかのプログラムで変更されています。
上書きしますか？</source>
        <translation>&quot;%1&quot; has been changed by another program since it was read.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>「%1」に保存できませんでした。ファイルは元のままです。
%2</source>
        <translation>Could not save to &quot;%1&quot;. The file is as it was.
%2</translation>
    </message>
    <message>
        <source>「%1」はShift-JISでは保存できません。
このファイルをUTF-8で保存しますか？</source>
        <translation>&quot;%1&quot; cannot be saved in Shift-JIS.
Do you want to save this file as UTF-8?</translation>
    </message>
    <message>
        <source>%1ページ目の%2にある「%3」はShift-JISでは保存できません。
このファイルをUTF-8で保存しますか？</source>
        <translation>The &quot;%3&quot; in the %2 of page %1 cannot be saved in Shift-JIS.
Do you want to save this file as UTF-8?</translation>
    </message>
</context>
<context>
    <name>cardeon::import::FieldMappingDialog</name>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>SubTitle</source>
        <translation>SubTitle</translation>
    </message>
    <message>
        <source>1st Language</source>
        <translation>1st Language</translation>
    </message>
    <message>
        <source>2nd Language</source>
        <translation>2nd Language</translation>
    </message>
    <message>
        <source>Memorandum</source>
        <translation>Memorandum</translation>
    </message>
    <message>
        <source>取り込むフィールドの割り当て</source>
        <translation>Fields to import</translation>
    </message>
    <message>
        <source>ノートの種類ごとに、どのフィールドをページのどの欄に入れるか選んでください。</source>
        <translation>For each note type, choose which fields go into which field of a page.</translation>
    </message>
    <message>
        <source>ノートの種類</source>
        <translation>Note types</translation>
    </message>
    <message>
        <source>（名前なし）</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>取り込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>デッキの名前</source>
        <translation>Deck name</translation>
    </message>
    <message>
        <source>最初のノートがなるページ</source>
        <translation>The pages the first notes become</translation>
    </message>
</context>
<context>
    <name>cardeon::import::ImportBinding</name>
    <message>
        <source>取り込むファイル</source>
        <translation>File to import</translation>
    </message>
    <message>
        <source>学習パッケージとテキスト (*.apkg *.colpkg *.csv *.tsv *.txt);;学習パッケージ (*.apkg *.colpkg);;テキスト (*.csv *.tsv *.txt);;すべてのファイル (*)</source>
        <translation>Study packages and text (*.apkg *.colpkg *.csv *.tsv *.txt);;Study packages (*.apkg *.colpkg);;Text (*.csv *.tsv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取り込み</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>%1 を読んでいます…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>デッキと採点の履歴を書いています…</source>
        <translation>Writing the deck and the review history…</translation>
    </message>
    <message>
        <source>新しいデッキの保存先</source>
        <translation>Where to save the new deck</translation>
    </message>
    <message>
        <source>デッキ (*.csv)</source>
        <translation>Deck (*.csv)</translation>
    </message>
</context>
<context>
    <name>cardeon::lesson::LessonSettingsDialog</name>
    <message>
        <source>レッスンの設定</source>
        <translation>Lesson Settings</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>音声読
み上げ
の有無</source>
        <translation>Read
aloud</translation>
    </message>
    <message>
        <source>音声読み上
げ後の休止
&#x3000;&#x3000;（秒）</source>
        <translation>Pause
after
(seconds)</translation>
    </message>
    <message>
        <source>非表示項目
を表示する
タイミング</source>
        <translation>Show
hidden
fields</translation>
    </message>
    <message>
        <source>音声読み上げ前</source>
        <translation>Before speaking</translation>
    </message>
    <message>
        <source>1st Lang（1回目）</source>
        <translation>1st Lang. (1st time)</translation>
    </message>
    <message>
        <source>1st Lang（2回目）</source>
        <translation>1st Lang. (2nd time)</translation>
    </message>
    <message>
        <source>2nd Lang（1回目）</source>
        <translation>2nd Lang. (1st time)</translation>
    </message>
    <message>
        <source>2nd Lang（2回目）</source>
        <translation>2nd Lang. (2nd time)</translation>
    </message>
    <message>
        <source>音声読み上げ前の休止（秒）</source>
        <translation>Pause before speaking (seconds)</translation>
    </message>
    <message>
        <source>%1の後の休止（秒）</source>
        <translation>Pause after %1 (seconds)</translation>
    </message>
    <message>
        <source>%1を読み上げる</source>
        <translation>Read %1 aloud</translation>
    </message>
    <message>
        <source>非表示項目を表示するタイミング %1</source>
        <translation>Show the hidden fields at point %1</translation>
    </message>
    <message>
        <source>非表示項目表示直後の休憩（秒）</source>
        <translation>Rest after showing hidden fields (seconds)</translation>
    </message>
    <message>
        <source>非表示項目は最後まで表示しない</source>
        <translation>Never show the hidden fields</translation>
    </message>
    <message>
        <source>１サイクルでレッスンを修了する</source>
        <translation>End the lesson after one page</translation>
    </message>
    <message>
        <source>現在のページから始める</source>
        <translation>Start from the current page</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>音声読み上げ後</source>
        <translation>After speaking</translation>
    </message>
</context>
<context>
    <name>cardeon::lessonexport::ExportLessonDialog</name>
    <message>
        <source>レッスンの書き出し</source>
        <translation>Export Lesson</translation>
    </message>
    <message>
        <source>順序</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>ページ順(&amp;P)</source>
        <translation>&amp;Page order</translation>
    </message>
    <message>
        <source>ランダム(&amp;R)</source>
        <translation>&amp;Random order</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>すべてのページ(&amp;A)</source>
        <translation>&amp;All pages</translation>
    </message>
    <message>
        <source>現在のタイトルのページ(&amp;T)</source>
        <translation>Pages of the current &amp;title</translation>
    </message>
    <message>
        <source>現在のページから(&amp;N)</source>
        <translation>From the current page o&amp;n</translation>
    </message>
    <message>
        <source>現在のページから書き出すページ数</source>
        <translation>Number of pages to export from the current page</translation>
    </message>
    <message numerus="yes">
        <source> ページ</source>
        <translation>
            <numerusform> page</numerusform>
            <numerusform> pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> 回</source>
        <translation>
            <numerusform> time</numerusform>
            <numerusform> times</numerusform>
        </translation>
    </message>
    <message>
        <source>各ページの繰り返し(&amp;C):</source>
        <translation>Repeat ea&amp;ch page:</translation>
    </message>
    <message>
        <source>形式(&amp;F):</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>ファイル(&amp;L):</source>
        <translation>Fi&amp;le:</translation>
    </message>
    <message>
        <source>字幕（WebVTT と LRC）とチャプターの一覧も同じフォルダーに書き出します。</source>
        <translation>Subtitles (WebVTT and LRC) and a chapter list are written to the same folder.</translation>
    </message>
    <message>
        <source>書き出す(&amp;W)</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>書き出すファイル</source>
        <translation>Export To File</translation>
    </message>
    <message numerus="yes">
        <source>今日の復習（%n ページ）(&amp;D)</source>
        <translation>
            <numerusform>To&amp;day&apos;s review (%n page)</numerusform>
            <numerusform>To&amp;day&apos;s review (%n pages)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>cardeon::lessonexport::LessonExportBinding</name>
    <message>
        <source>「%1」はすでにあります。上書きしますか？</source>
        <translation>&quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>レッスンの書き出し</source>
        <translation>Export Lesson</translation>
    </message>
    <message>
        <source>レッスンを書き出しています...</source>
        <translation>Exporting the lesson...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>レッスンを書き出しています... %1 / %2 ページ</source>
        <translation>Exporting the lesson... page %1 of %2</translation>
    </message>
    <message>
        <source>
残り時間: 約 %1</source>
        <translation>
About %1 left</translation>
    </message>
    <message numerus="yes">
        <source>レッスンを書き出しました（%n ページ、%1）。
%2</source>
        <translation>
            <numerusform>The lesson was exported (%n page, %1).
%2</numerusform>
            <numerusform>The lesson was exported (%n pages, %1).
%2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>cardeon::recording::ShadowingBinding</name>
    <message>
        <source>言い返し練習</source>
        <translation>Shadowing</translation>
    </message>
    <message>
        <source>言い返し練習の結果</source>
        <translation>Shadowing result</translation>
    </message>
    <message>
        <source>1st Language が空なので言い返し練習はできません。</source>
        <translation>The 1st Language is empty: there is nothing to shadow.</translation>
    </message>
</context>
<context>
    <name>cardeon::shell::AboutBox</name>
    <message>
        <source>cardeonのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About cardeon</translation>
    </message>
    <message>
        <source>The character Merlin</source>
        <translation>The character Merlin</translation>
    </message>
    <message>
        <source>Merlin is drawn for cardeon and comes with the program.</source>
        <translation>Merlin is drawn for cardeon and comes with the program.</translation>
    </message>
    <message>
        <source>ホームページに行く(&amp;H)</source>
        <translation>Go to the &amp;Home Page</translation>
    </message>
    <message>
        <source>作者にメールを送る(&amp;M)</source>
        <translation>Send &amp;Mail to the Author</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>ライセンス情報を見る(&amp;L)</source>
        <translation>View &amp;Licenses</translation>
    </message>
</context>
<context>
    <name>cardeon::shell::AddressDialog</name>
    <message>
        <source>開けなかった場所</source>
        <translation>The address that could not be opened</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>cardeon::shell::IndicatorLamp</name>
    <message>
        <source>読み上げ中</source>
        <translation>Speaking</translation>
    </message>
    <message>
        <source>レッスン中</source>
        <translation>Lesson running</translation>
    </message>
    <message>
        <source>待機中</source>
        <translation>Not speaking</translation>
    </message>
</context>
<context>
    <name>cardeon::shell::LanguageMenu</name>
    <message>
        <source>言語(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>システムの言語に合わせる(&amp;S)</source>
        <translation>&amp;System Language</translation>
    </message>
</context>
<context>
    <name>cardeon::shell::MainWindow</name>
    <message>
        <source>ボイスは「1st Language」ボタンか「2nd Language」ボタンで設定してください。</source>
        <translation>Set the voices with the &quot;1st Language&quot; and &quot;2nd Language&quot; buttons.</translation>
    </message>
    <message>
        <source>「OK」をクリックすると、設定を初期化してcardeonを終了します。</source>
        <translation>Click &quot;OK&quot; to reset the settings and exit cardeon.</translation>
    </message>
    <message>
        <source>設定を保存できませんでした。
%1</source>
        <translation>The settings could not be saved.
%1</translation>
    </message>
    <message>
        <source>設定ファイルを読み切れなかったため、読めた設定だけを使います。元のファイルは次の名前で残してあります。
%1</source>
        <translation>The settings file could not be read whole, so only the settings that could be read are used. The original file was kept as:
%1</translation>
    </message>
</context>
<context>
    <name>cardeon::speech::EspeakEngine</name>
    <message>
        <source>%1 (female)</source>
        <translation>%1 (female)</translation>
    </message>
</context>
<context>
    <name>cardeon::speech::FuriganaBinding</name>
    <message>
        <source>ja</source>
        <comment>the interface language&apos;s code</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>cardeon::speech::SpeechBinding</name>
    <message>
        <source>Text-To-Speechエンジンをインストールしてください。</source>
        <translation>Please install a text-to-speech engine.</translation>
    </message>
    <message numerus="yes">
        <source>クリップボードの文章が長いため、最初の%Ln文字だけを読み上げます。</source>
        <translation>
            <numerusform>The clipboard text is long: only its first character is read aloud.</numerusform>
            <numerusform>The clipboard text is long: only its first %Ln characters are read aloud.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>先頭%Ln字のみ</source>
        <translation>
            <numerusform>First character</numerusform>
            <numerusform>First %Ln chars</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>cardeon::speech::VoiceDialog</name>
    <message>
        <source>1st Language設定</source>
        <translation>1st Language Voice</translation>
    </message>
    <message>
        <source>2nd Language設定</source>
        <translation>2nd Language Voice</translation>
    </message>
    <message>
        <source>テストボックス</source>
        <translation>Test text</translation>
    </message>
    <message>
        <source>&amp;Speak</source>
        <translation>&amp;Speak</translation>
    </message>
    <message>
        <source>&amp;Voice:</source>
        <translation>&amp;Voice:</translation>
    </message>
    <message>
        <source>&amp;Pitch:</source>
        <translation>&amp;Pitch:</translation>
    </message>
    <message>
        <source>&amp;Speed:</source>
        <translation>&amp;Speed:</translation>
    </message>
    <message>
        <source>&amp;Use tagged text</source>
        <translation>&amp;Use tagged text</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>ja_JP</source>
        <comment>the locale of the interface&apos;s language, for the order of the voice list</comment>
        <translation>en_US</translation>
    </message>
</context>
<context>
    <name>cardeon::study::StatisticsDialog</name>
    <message>
        <source>学習の統計</source>
        <translation>Study Statistics</translation>
    </message>
    <message>
        <source>復習数</source>
        <translation>Reviews</translation>
    </message>
    <message>
        <source>ページ数</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>記憶率（%）</source>
        <translation>Retention (%)</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>cardeon::study::StudyBinding</name>
    <message>
        <source>学習の記録の書き出し</source>
        <translation>Export Study Record</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>今日復習するページはありません。</source>
        <translation>No page is due for review today.</translation>
    </message>
</context>
<context>
    <name>cardeon::study::StudySettingsDialog</name>
    <message>
        <source>学習の設定</source>
        <translation>Study Options</translation>
    </message>
    <message>
        <source>目標の記憶率(&amp;R):</source>
        <translation>Desired &amp;retention:</translation>
    </message>
    <message numerus="yes">
        <source> ページ</source>
        <translation>
            <numerusform> page</numerusform>
            <numerusform> pages</numerusform>
        </translation>
    </message>
    <message>
        <source>1日の新しいページ(&amp;N):</source>
        <translation>&amp;New pages a day:</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>復習レッスンで評価を待つ時間(&amp;W):</source>
        <translation>&amp;Wait for a grade in the review lesson:</translation>
    </message>
    <message>
        <source>目標の記憶率を上げると、復習の間隔が短くなり復習が増えます。</source>
        <translation>A higher desired retention makes the intervals shorter and the reviews more.</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
