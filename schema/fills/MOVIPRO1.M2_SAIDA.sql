-- What each production release of an earlier version took of its line, kept where its reversal
-- and its item's removal read it: QTDE_SAIDA of the line while the release waits for generation,
-- M2_SAIDA of its production item once generated (an item's 0 being read as its quantity).
--
-- The versions wrote them so:
--   - the first builds of version 0.1 took the quantity typed (q) from the line's balance, kept it
--     in QTDE_SAIDA, and left the item's M2_SAIDA 0;
--   - the last builds of version 0.1 took, from a line sold by area released as q pieces of
--     c x l, the pieces' area q*c*l, but kept q in QTDE_SAIDA and left the item's M2_SAIDA 0;
--   - versions 0.2 and 0.3 take q*c*l (q without measures) and keep it in both; their generation
--     copies QTDE_SAIDA into the item's M2_SAIDA, so an item they made from a release of 0.1 keeps q.
-- So a release of the last 0.1 would be given back as q, not as the area it took. The rows do not
-- say which build made a release; the line's totals do: M2_SAIDA is the sum of what its releases
-- still out took, and QTDE_E the sum of their quantities, whatever build wrote them. Where the
-- line's releases still out are all there (its production items and the release waiting: their
-- quantities add up to QTDE_E) and exactly one way of reading the releases of unknown meaning,
-- each as q or as q*c*l, adds up to M2_SAIDA, each is written what it took. Otherwise nothing is
-- written and the quantity stays what such a release gives back: a line one of whose releases went
-- into a delivery order rather than a production order, a line whose totals an earlier give-back
-- already left off, two readings adding up alike, more than eight releases of unknown meaning.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE LINHA INTEGER;
  DECLARE VARIABLE PEDIDO INTEGER;
  DECLARE VARIABLE SAIDA DOUBLE PRECISION;
  DECLARE VARIABLE PECAS_E DOUBLE PRECISION;
  DECLARE VARIABLE PECAS DOUBLE PRECISION;
  DECLARE VARIABLE CONHECIDO DOUBLE PRECISION;
  DECLARE VARIABLE N INTEGER;
  DECLARE VARIABLE MASCARA INTEGER;
  DECLARE VARIABLE ACHADAS INTEGER;
  DECLARE VARIABLE ACHADA INTEGER;
  DECLARE VARIABLE TOTAL DOUBLE PRECISION;
  DECLARE VARIABLE R INTEGER;
  DECLARE VARIABLE TIPO INTEGER;
  DECLARE VARIABLE ID INTEGER;
  DECLARE VARIABLE Q DOUBLE PRECISION;
  DECLARE VARIABLE AREA DOUBLE PRECISION;
  DECLARE VARIABLE TOMADO DOUBLE PRECISION;
  DECLARE VARIABLE DUVIDA INTEGER;

  -- The releases of a line still out: the one waiting (TIPO 0, the line's I_VENDAS) and its
  -- production items (TIPO 1, their CODIGO), each with its quantity, its pieces' area, what it is
  -- read to have taken, and whether that is in doubt (a release with measures of a line sold by
  -- area whose kept value is its quantity, its area being another figure).
  DECLARE PROCEDURE LIBERACOES (LINHA INTEGER, PEDIDO INTEGER)
    RETURNS (TIPO INTEGER, ID INTEGER, Q DOUBLE PRECISION, AREA DOUBLE PRECISION,
             TOMADO DOUBLE PRECISION, DUVIDA INTEGER)
  AS
    DECLARE VARIABLE ORDEM INTEGER;
  BEGIN
    FOR SELECT 0, i.I_VENDAS, COALESCE(i.QTDE_LAN, 0),
               COALESCE(i.QTDE_LAN, 0) * COALESCE(i.COMP_LAN, 0) * COALESCE(i.LARG_LAN, 0),
               COALESCE(i.QTDE_SAIDA, 0),
               IIF(i.COMP_LAN > 0 AND i.LARG_LAN > 0
                   AND ABS(COALESCE(i.QTDE_SAIDA, 0) - COALESCE(i.QTDE_LAN, 0)) < 0.0005
                   AND ABS(i.QTDE_LAN * i.COMP_LAN * i.LARG_LAN - i.QTDE_LAN) >= 0.0005, 1, 0)
          FROM MOVIMENTO1 i
         WHERE i.I_VENDAS = :LINHA AND i.OS = 'X'
        INTO :TIPO, :ID, :Q, :AREA, :TOMADO, :DUVIDA
    DO SUSPEND;
    -- The line's items, production order by production order of its sale order (each found by
    -- its index: the items are not indexed by line).
    FOR SELECT CODIGO FROM MOVIPRO WHERE N_VENDA = :PEDIDO ORDER BY CODIGO + 0 INTO :ORDEM DO
      FOR SELECT 1, p.CODIGO, COALESCE(p.QTDE, 0),
                 COALESCE(p.QTDE, 0) * COALESCE(p.COMPRIMENTO, 0) * COALESCE(p.LARGURA, 0),
                 IIF(COALESCE(p.M2_SAIDA, 0) > 0, p.M2_SAIDA, COALESCE(p.QTDE, 0)),
                 IIF(p.COMPRIMENTO > 0 AND p.LARGURA > 0
                     AND (COALESCE(p.M2_SAIDA, 0) = 0 OR ABS(p.M2_SAIDA - p.QTDE) < 0.0005)
                     AND ABS(p.QTDE * p.COMPRIMENTO * p.LARGURA - p.QTDE) >= 0.0005, 1, 0)
            FROM MOVIPRO1 p
           WHERE p.N_VENDA = :ORDEM AND p.N_ITEM = :LINHA
           ORDER BY p.CODIGO + 0
          INTO :TIPO, :ID, :Q, :AREA, :TOMADO, :DUVIDA
      DO SUSPEND;
  END
BEGIN
  -- The lines sold by area with a release in doubt.
  FOR SELECT LINHA FROM (
        SELECT i.I_VENDAS AS LINHA FROM MOVIMENTO1 i
         WHERE i.OS = 'X' AND i.QTDE_M2 > 0 AND i.COMP_LAN > 0 AND i.LARG_LAN > 0
           AND ABS(COALESCE(i.QTDE_SAIDA, 0) - COALESCE(i.QTDE_LAN, 0)) < 0.0005
           AND ABS(i.QTDE_LAN * i.COMP_LAN * i.LARG_LAN - i.QTDE_LAN) >= 0.0005
        UNION
        SELECT p.N_ITEM FROM MOVIPRO1 p JOIN MOVIMENTO1 i ON i.I_VENDAS = p.N_ITEM
         WHERE i.QTDE_M2 > 0 AND p.COMPRIMENTO > 0 AND p.LARGURA > 0
           AND (COALESCE(p.M2_SAIDA, 0) = 0 OR ABS(p.M2_SAIDA - p.QTDE) < 0.0005)
           AND ABS(p.QTDE * p.COMPRIMENTO * p.LARGURA - p.QTDE) >= 0.0005)
      INTO :LINHA
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'I_VENDAS ' || LINHA || ' da tabela MOVIMENTO1');
    SELECT N_VENDAS, COALESCE(M2_SAIDA, 0), COALESCE(QTDE_E, 0) FROM MOVIMENTO1 WHERE I_VENDAS = :LINHA
      INTO :PEDIDO, :SAIDA, :PECAS_E;
    PECAS = 0;
    CONHECIDO = 0;
    N = 0;
    FOR SELECT Q, TOMADO, DUVIDA FROM LIBERACOES(:LINHA, :PEDIDO) INTO :Q, :TOMADO, :DUVIDA DO BEGIN
      PECAS = PECAS + Q;
      IF (DUVIDA = 1) THEN
        N = N + 1;
      ELSE
        CONHECIDO = CONHECIDO + TOMADO;
    END
    -- Every release still out is there, and few enough to weigh every reading of them.
    IF (ABS(PECAS_E - PECAS) < 0.0005 AND N BETWEEN 1 AND 8) THEN BEGIN
      ACHADAS = 0;
      ACHADA = 0;
      MASCARA = 0;
      WHILE (MASCARA < BIN_SHL(1, N)) DO BEGIN
        TOTAL = CONHECIDO;
        R = 0;
        FOR SELECT Q, AREA FROM LIBERACOES(:LINHA, :PEDIDO) WHERE DUVIDA = 1 INTO :Q, :AREA DO BEGIN
          TOTAL = TOTAL + IIF(BIN_AND(MASCARA, BIN_SHL(1, R)) <> 0, AREA, Q);
          R = R + 1;
        END
        IF (ABS(TOTAL - SAIDA) < 0.0005) THEN BEGIN
          ACHADAS = ACHADAS + 1;
          ACHADA = MASCARA;
        END
        MASCARA = MASCARA + 1;
      END
      IF (ACHADAS = 1) THEN BEGIN
        R = 0;
        FOR SELECT TIPO, ID, Q, AREA FROM LIBERACOES(:LINHA, :PEDIDO) WHERE DUVIDA = 1
            INTO :TIPO, :ID, :Q, :AREA DO BEGIN
          TOMADO = IIF(BIN_AND(ACHADA, BIN_SHL(1, R)) <> 0, AREA, Q);
          IF (TIPO = 0) THEN
            UPDATE MOVIMENTO1 SET QTDE_SAIDA = :TOMADO WHERE I_VENDAS = :ID;
          ELSE
            UPDATE MOVIPRO1 SET M2_SAIDA = :TOMADO WHERE CODIGO = :ID;
          R = R + 1;
        END
      END
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
