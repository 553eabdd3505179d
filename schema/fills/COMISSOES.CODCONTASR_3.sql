-- Replaces COMISSOES.CODCONTASR.sql
-- Replaces COMISSOES.CODCONTASR_2.sql
--
-- The commission rows of both ledgers (COMISSOES, the sellers', and COMIARQ, the architects') that an
-- earlier version wrote, before a row named its instalment, keep that version's rule: the receipt
-- that settles a receivable naming no row releases its order's first pending row of its due date,
-- and its reversal takes back the first released one (docs/commissions.md). The earlier fills
-- (COMISSOES.CODCONTASR.sql, which versions 0.1 and 0.2 ran under two texts, and
-- COMISSOES.CODCONTASR_2.sql, versions 0.3 and 0.4) linked such rows to a receivable by signals that
-- guess; they no longer run on a database that has not run them. Where one ran:
--
-- 1. A row written before the day the first of them ran (ENTREGA, the day the order wrote the row,
--    before it, or empty) was written by the earlier version, and a link on it was written by a fill
--    or by the program's guesses since, never by an order's posting. The link goes where the row is
--    pending, or released while its receivable is not settled (no receipt of that receivable
--    released it): the row is the earlier version's again. A row released while its receivable is
--    settled keeps its link, so that the reversal of that receipt takes back that very row. A row
--    written on that day or later is the posting's, or cannot be told from one: it keeps its link.
--    No row's state changes.
--
-- Then, on every database:
--
-- 2. A split of the whole that an earlier version made is carried over where the data tells exactly
--    that it was one: a source settled with nothing received since its last reversal (DATAD empty,
--    no discount, VALOR_PG its whole value), one later receivable of its order and SEQU of that value
--    due on its DTPGTO (the split wrote the new instalment's due date there), that receivable the one
--    such of no other source, and never received (TIPO '6'). In each ledger where no row names it yet,
--    it takes the rows the source's receipt would have released, as a split of the whole does from
--    this version on: the source's own pending rows, or, where no row of either ledger names the
--    source, its order's first pending row (by key) that names none, due on the source's due date.
--    Sources go in key order, so a chain of such splits carries the rows to its end.
--
-- The programmed instalment worked on is named in the context variable LINHA, which a failure
-- reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE FIRST_FILL DATE;
  DECLARE VARIABLE SOURCE_KEY INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE CARRIER INTEGER;
  DECLARE VARIABLE SOURCE_NAMED SMALLINT;
BEGIN
  -- The day the first earlier fill ran (the column keeps the time of day as well).
  SELECT MIN(DATA) FROM ATUALIZACOES WHERE NOME IN ('COMISSOES.CODCONTASR.sql', 'COMISSOES.CODCONTASR_2.sql')
    INTO :FIRST_FILL;
  IF (FIRST_FILL IS NOT NULL) THEN BEGIN
    FIRST_FILL = CAST(EXTRACT(YEAR FROM FIRST_FILL) || '-' || EXTRACT(MONTH FROM FIRST_FILL) || '-'
                      || EXTRACT(DAY FROM FIRST_FILL) AS DATE);
    UPDATE COMISSOES x SET CODCONTASR = NULL
     WHERE x.TIPO = '2' AND x.CODCONTASR IS NOT NULL AND (x.ENTREGA IS NULL OR x.ENTREGA < :FIRST_FILL)
       AND (COALESCE(x.HIST_PGTO, '') <> '1'
            OR NOT EXISTS (SELECT 1 FROM CONTASR k WHERE k.CODIGO = x.CODCONTASR AND k.HIST_PGTO = '1'));
    UPDATE COMIARQ x SET CODCONTASR = NULL
     WHERE x.TIPO = '2' AND x.CODCONTASR IS NOT NULL AND (x.ENTREGA IS NULL OR x.ENTREGA < :FIRST_FILL)
       AND (COALESCE(x.HIST_PGTO, '') <> '1'
            OR NOT EXISTS (SELECT 1 FROM CONTASR k WHERE k.CODIGO = x.CODCONTASR AND k.HIST_PGTO = '1'));
  END

  FOR SELECT s.CODIGO, s.C_VENDA, s.DTVEN, MIN(p.CODIGO)
        FROM CONTASR s
        JOIN CONTASR p ON p.C_VENDA = s.C_VENDA AND COALESCE(p.SEQU, 0) = COALESCE(s.SEQU, 0) AND p.CODIGO > s.CODIGO
                      AND p.DTVEN = s.DTPGTO AND ABS(p.VALOR_PA - s.VALOR_PA) < 0.005
       WHERE s.HIST_PGTO = '1' AND s.DATAD IS NULL AND COALESCE(s.CARTORIO, 0) = 0
         AND ABS(COALESCE(s.VALOR_PG, 0) - s.VALOR_PA) < 0.005
       GROUP BY s.CODIGO, s.C_VENDA, s.DTVEN
      HAVING COUNT(*) = 1 AND MIN(COALESCE(p.TIPO, '0')) = '6'
       ORDER BY s.CODIGO
        INTO :SOURCE_KEY, :ORDER_KEY, :DUE, :CARRIER
  DO BEGIN
    IF (NOT EXISTS (SELECT 1 FROM CONTASR p JOIN CONTASR s ON p.C_VENDA = s.C_VENDA
                                                   AND COALESCE(p.SEQU, 0) = COALESCE(s.SEQU, 0)
                                                   AND p.CODIGO > s.CODIGO AND p.DTVEN = s.DTPGTO
                                                   AND ABS(p.VALOR_PA - s.VALOR_PA) < 0.005
                     WHERE p.CODIGO = :CARRIER AND s.CODIGO <> :SOURCE_KEY AND s.HIST_PGTO = '1' AND s.DATAD IS NULL
                       AND COALESCE(s.CARTORIO, 0) = 0 AND ABS(COALESCE(s.VALOR_PG, 0) - s.VALOR_PA) < 0.005)) THEN BEGIN
      RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || CARRIER || ' da tabela CONTASR');
      -- Read before a row moves.
      SOURCE_NAMED = 0;
      IF (EXISTS (SELECT 1 FROM COMISSOES WHERE CODCONTASR = :SOURCE_KEY)
          OR EXISTS (SELECT 1 FROM COMIARQ WHERE CODCONTASR = :SOURCE_KEY)) THEN
        SOURCE_NAMED = 1;
      IF (NOT EXISTS (SELECT 1 FROM COMISSOES WHERE CODCONTASR = :CARRIER)) THEN BEGIN
        IF (SOURCE_NAMED = 1) THEN
          UPDATE COMISSOES SET CODCONTASR = :CARRIER WHERE CODCONTASR = :SOURCE_KEY AND HIST_PGTO = '0';
        ELSE
          UPDATE COMISSOES SET CODCONTASR = :CARRIER
           WHERE CODIGO = (SELECT MIN(CODIGO) FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND DATA_VENCIMENTO = :DUE
                                                               AND CODCONTASR IS NULL AND HIST_PGTO = '0');
      END
      IF (NOT EXISTS (SELECT 1 FROM COMIARQ WHERE CODCONTASR = :CARRIER)) THEN BEGIN
        IF (SOURCE_NAMED = 1) THEN
          UPDATE COMIARQ SET CODCONTASR = :CARRIER WHERE CODCONTASR = :SOURCE_KEY AND HIST_PGTO = '0';
        ELSE
          UPDATE COMIARQ SET CODCONTASR = :CARRIER
           WHERE CODIGO = (SELECT MIN(CODIGO) FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND DATA_VENCIMENTO = :DUE
                                                             AND CODCONTASR IS NULL AND HIST_PGTO = '0');
      END
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
